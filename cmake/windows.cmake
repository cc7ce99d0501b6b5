# The cross build for Windows (cmake/mingw-w64-x86_64.cmake): dankeshi.exe, optimised across its
# objects. Its unit tests run under Wine (wine-run.sh, in the prefix DANKESHI_WINE_PREFIX) with
# GoogleTest built from Debian's sources, and the native build's end-to-end suite runs against it.
set(DANKESHI_PROGRAMS dankeshi dankeshi_dialogue)
include(cmake/Optimization.cmake)
if(BUILD_TESTING)
  set(DANKESHI_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${DANKESHI_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
  find_program(DANKESHI_WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "Wine's loader")
  if(NOT DANKESHI_WINE)
    message(FATAL_ERROR "Windows programs are tested under Wine: install Debian's wine64, or "
                        "configure with -DBUILD_TESTING=OFF")
  endif()
  set(DANKESHI_WINE_PREFIX "${PROJECT_BINARY_DIR}/wineprefix" CACHE PATH "The tests' Wine prefix")
  set(wine_run "${PROJECT_SOURCE_DIR}/cmake/wine-run.sh")
  set(wine "WINE=${DANKESHI_WINE}" "WINEPREFIX=${DANKESHI_WINE_PREFIX}")
  # The native build's end-to-end suite against this build's dankeshi.exe under Wine, CR LF
  # expected.
  add_test(NAME windows.e2e COMMAND ${DANKESHI_NATIVE_BUILD}/tests/e2e_test)
  set(environment DANKESHI_PROGRAM=$<TARGET_FILE:dankeshi> DANKESHI_LINE_END=crlf
      DANKESHI_SYSTEM=windows DANKESHI_EMULATOR=${wine_run} ${wine})
  set_tests_properties(windows.e2e PROPERTIES ENVIRONMENT "${environment}")
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR env ${wine} ${wine_run})
    # Made before any test program is listed: a new prefix takes longer than a listing may.
    add_custom_command(OUTPUT ${DANKESHI_WINE_PREFIX}/system.reg
                       COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot
                       COMMENT "Making the Wine prefix ${DANKESHI_WINE_PREFIX}")
    add_custom_target(wine_prefix DEPENDS ${DANKESHI_WINE_PREFIX}/system.reg)
    add_dependencies(gtest_main wine_prefix)
  endif()
endif()
