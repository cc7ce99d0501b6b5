# Link-time optimisation of the release builds, where the compiler and linker support it: the
# evaluation loop then calls the platform's write directly instead of through its interface, and
# takes the short way of int_of_string inline.
include(CheckIPOSupported)
check_ipo_supported(RESULT ipo OUTPUT ipo_why LANGUAGES CXX)
if(ipo)
  foreach(config IN ITEMS RELEASE RELWITHDEBINFO MINSIZEREL)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_${config} ON)
  endforeach()
else()
  message(STATUS "No link-time optimisation: ${ipo_why}")
endif()
