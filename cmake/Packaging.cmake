# Installation and packages: `cmake --install` puts the program and its documents in place, and
# cpack makes a .deb and a .tar.gz on Linux, a .zip for Windows players and one of the page (the
# preset web), each with a .sha256 beside it. Two builds of one commit give byte-identical
# packages: every file is stamped with SOURCE_DATE_EPOCH (packaging/release.cmake), owned by
# root, and compressed without names or times.
include(GNUInstallDirs)
# Folders that the install makes are rwxr-xr-x whatever the umask of the one who builds (in
# the packages, packaging/pre_build.cmake sees to it).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(DANKESHI_PACKAGE_MAINTAINER "dankeshi developers <dankeshi@invalid>"
    CACHE STRING "The maintainer named in the Debian package, as \"Name <address>\"")
# The project's address, where its sources and releases are: the Debian package names it in
# its Homepage field and its copyright file in the Source field, and without it has neither.
set(DANKESHI_PACKAGE_HOMEPAGE "" CACHE STRING
    "The project's address (https://...), for the Debian package's Homepage and Source fields")
if(NOT DANKESHI_PACKAGE_HOMEPAGE STREQUAL ""
   AND NOT DANKESHI_PACKAGE_HOMEPAGE MATCHES "^https://[^ \t\n]+$")
  message(FATAL_ERROR "DANKESHI_PACKAGE_HOMEPAGE is \"${DANKESHI_PACKAGE_HOMEPAGE}\": give an "
                      "https:// address, or leave it empty")
endif()

# Where the player's README and the manual pages say that the releases are: on the Releases
# page of the project's address when it is known, else of "this repository".
if(DANKESHI_PACKAGE_HOMEPAGE)
  set(DANKESHI_WHERE_EN "its repository\n(${DANKESHI_PACKAGE_HOMEPAGE})")
  set(DANKESHI_WHERE_JA "リポジトリ（${DANKESHI_PACKAGE_HOMEPAGE}）")
else()
  set(DANKESHI_WHERE_EN "this repository (the repository of\ndankeshi's sources)")
  set(DANKESHI_WHERE_JA "このリポジトリ（dankeshi のソースのリポジトリ）")
endif()

include(${PROJECT_SOURCE_DIR}/packaging/release.cmake)

set(CPACK_PACKAGE_NAME dankeshi)
set(CPACK_PACKAGE_VENDOR "the dankeshi developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "works back from a bullet-cancel bonus to the number of cancelled bullets")
# Lines of at most 80 columns, as a Debian description wants them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A console calculator in Japanese for players of three shooting games (6, 7\n"
    "and 8 in its menu): given the bonus shown for cancelled bullets, it finds the\n"
    "exact number of bullets and, with the graze count, the points of each bonus\n"
    "item and the cherry gain. It writes Shift_JIS (code page 932); dankeshi-utf8\n"
    "writes the same in UTF-8.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Read by cpack for each package: SOURCE_DATE_EPOCH and the parts each package holds; then,
# around the packing, the modes of the staged folders and the owner and modes that the
# packages record.
set(CPACK_DANKESHI_SOURCE_DATE_EPOCH ${DANKESHI_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_options.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/pre_build.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/post_build.cmake)

# What each platform's packages hold, and how they are made.
include(${PROJECT_SOURCE_DIR}/packaging/${DANKESHI_PLATFORM}.cmake)

include(CPack)
