# The cross build for Windows (cmake/mingw-w64-x86_64.cmake): dankeshi.exe, optimised across its
# objects; its tests run under Wine, with GoogleTest built from Debian's sources (googletest),
# and the native build's end-to-end suite is run against it (tests/).
set(DANKESHI_PROGRAMS dankeshi dankeshi_dialogue)
include(cmake/Optimization.cmake)
if(BUILD_TESTING)
  set(DANKESHI_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${DANKESHI_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
  set(DANKESHI_PLATFORM_FOLDERS tests)
  include(cmake/Wine.cmake)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${DANKESHI_WINE_COMMAND})
    # Made before any test program is listed: a new prefix takes longer than a listing may.
    add_custom_command(OUTPUT ${DANKESHI_WINE_PREFIX}/system.reg
                       COMMAND ${DANKESHI_WINE_COMMAND} wineboot
                       COMMENT "Making the Wine prefix ${DANKESHI_WINE_PREFIX}")
    add_custom_target(wine_prefix DEPENDS ${DANKESHI_WINE_PREFIX}/system.reg)
    add_dependencies(gtest_main wine_prefix)
  endif()
endif()
