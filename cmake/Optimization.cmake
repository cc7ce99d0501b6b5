# Link-time optimisation of the release builds, wherever the compiler and linker support it: the
# evaluation loop then calls the platform's write directly instead of through its interface, and
# takes the short way of int_of_string inline. Debug, sanitizer and fuzz builds go without.
if(DANKESHI_SANITIZE OR DANKESHI_FUZZ)
  return()
endif()

if(DANKESHI_PLATFORM STREQUAL "web")
  # Debian's emscripten has only the full link-time optimisation in its frozen library cache,
  # where CMake's check and its IPO property would ask clang for the thin one.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-flto>)
  add_link_options($<$<NOT:$<CONFIG:Debug>>:-flto>)
  return()
endif()

include(CheckIPOSupported)
check_ipo_supported(RESULT dankeshi_ipo_supported OUTPUT dankeshi_ipo_output LANGUAGES CXX)
if(dankeshi_ipo_supported)
  foreach(config IN ITEMS RELEASE RELWITHDEBINFO MINSIZEREL)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_${config} ON)
  endforeach()
else()
  message(STATUS "No link-time optimisation: ${dankeshi_ipo_output}")
endif()
