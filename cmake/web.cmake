# The page (web/): the UTF-8 dialogue compiled to WebAssembly by emscripten. The unit tests run
# in the native builds; BUILD_TESTING here means the page's tests (web/tests/tests.cmake).
set(DANKESHI_PLATFORM_FOLDERS web)
set(DANKESHI_WEB_TESTS ${BUILD_TESTING})
set(BUILD_TESTING OFF)
if(DANKESHI_WEB_TESTS)
  enable_testing()
endif()
# Where web/ leaves the page, and the web package takes it from.
set(DANKESHI_SITE_DIR ${PROJECT_BINARY_DIR}/site)
# Debian's emscripten has only the full link-time optimisation in its frozen library cache, where
# CMake's IPO would ask clang for the thin one.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-flto>)
add_link_options($<$<NOT:$<CONFIG:Debug>>:-flto>)
# Signals are C++ exceptions; emscripten leaves them out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# emscripten's linker runs node on its own tools, which take acorn from Debian's node modules.
set(DANKESHI_NODE_PATH /usr/share/nodejs CACHE PATH "Where node finds the modules of emscripten")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${DANKESHI_NODE_PATH})
