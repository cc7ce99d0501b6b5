# Link-time optimisation of the release builds where the toolchain has it: the evaluation loop
# then calls the platform's write directly, and takes int_of_string's short way inline.
include(CheckIPOSupported)
check_ipo_supported(RESULT ipo OUTPUT ipo_why LANGUAGES CXX)
if(NOT ipo)
  message(STATUS "No link-time optimisation: ${ipo_why}")
endif()
foreach(config IN ITEMS RELEASE RELWITHDEBINFO MINSIZEREL)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_${config} ${ipo})
endforeach()
