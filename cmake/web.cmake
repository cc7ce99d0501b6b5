# The page (web/): the UTF-8 dialogue compiled to WebAssembly by emscripten, left in
# DANKESHI_SITE_DIR. The unit tests run in the native builds; BUILD_TESTING here means the page's
# tests (web/tests/tests.cmake).
set(DANKESHI_PLATFORM_FOLDERS web)
set(DANKESHI_WEB_TESTS ${BUILD_TESTING})
set(BUILD_TESTING OFF)
if(DANKESHI_WEB_TESTS)
  enable_testing()
endif()
set(DANKESHI_SITE_DIR ${PROJECT_BINARY_DIR}/site)
# Exceptions carry the signals, and emscripten leaves them out unless asked; its frozen library
# cache has only the full link-time optimisation, where CMake's IPO would ask for the thin one.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-flto> -fexceptions)
add_link_options($<$<NOT:$<CONFIG:Debug>>:-flto> -fexceptions)
# emscripten's linker runs node on its own tools, which take acorn from Debian's node modules.
set(DANKESHI_NODE_PATH /usr/share/nodejs CACHE PATH "Where node finds the modules of emscripten")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${DANKESHI_NODE_PATH})
