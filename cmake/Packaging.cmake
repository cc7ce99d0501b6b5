# Installation and packages: `cmake --install` puts the program and the README in place, and
# cpack makes a .deb and a .tar.gz on Linux, a .zip for Windows players.
include(GNUInstallDirs)

if(WIN32)
  # Unpacked anywhere and run from there: the program and its README side by side.
  install(TARGETS dankeshi RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION .)
else()
  install(TARGETS dankeshi dankeshi-utf8)
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(DANKESHI_PACKAGE_MAINTAINER "dankeshi developers <dankeshi@invalid>"
    CACHE STRING "The maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME dankeshi)
set(CPACK_PACKAGE_VENDOR "dankeshi developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "works back from a bullet-cancel bonus to the number of cancelled bullets")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A console calculator in Japanese (Shift-JIS, code page 932): given the bonus shown for "
    "cancelled bullets in games 6, 7 and 8, it finds the exact number of bullets and, with the "
    "graze count, the points of each bonus item and the cherry gain.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DANKESHI_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
