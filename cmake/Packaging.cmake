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

if(EMSCRIPTEN)
  include(${PROJECT_SOURCE_DIR}/packaging/web.cmake)
  # The site, from build-web/site/ (web/CMakeLists.txt).
  install(DIRECTORY ${DANKESHI_SITE_DIR}/ DESTINATION .)
elseif(WIN32)
  include(${PROJECT_SOURCE_DIR}/packaging/windows.cmake)
  # Unpacked anywhere and run from there: the program, the player's README, the licence and
  # the notices of the libraries linked into the program.
  install(TARGETS dankeshi RUNTIME DESTINATION .)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
                ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION .)
else()
  include(${PROJECT_SOURCE_DIR}/packaging/docs.cmake)
  install(TARGETS dankeshi dankeshi-utf8)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt NEWS.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_BINARY_DIR}/man/man1/dankeshi.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/man/ja/man1/dankeshi.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
  if(TARGET dankeshi-utf8)
    # dankeshi-utf8 has its place on the same pages.
    foreach(folder IN ITEMS man1 ja/man1)
      file(CREATE_LINK dankeshi.1.gz ${PROJECT_BINARY_DIR}/man/${folder}/dankeshi-utf8.1.gz
           SYMBOLIC)
      install(FILES ${PROJECT_BINARY_DIR}/man/${folder}/dankeshi-utf8.1.gz
              DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder})
    endforeach()
  endif()
  # The Debian package has the licence in its copyright file; the tarball and a plain
  # `cmake --install` have LICENSE.
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright
                ${PROJECT_BINARY_DIR}/debian/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
  # The compiler's and the C library's version notes (.comment) are of no use in a shipped
  # program: gone from each program that this install has put in place (and no other), after
  # the strip that cpack asks for.
  install(CODE "set(dankeshi_objcopy \"${CMAKE_OBJCOPY}\")")
  install(CODE "set(dankeshi_bindir \"${CMAKE_INSTALL_BINDIR}\")")
  install(CODE [[
    if(NOT dankeshi_objcopy)
      message(FATAL_ERROR "objcopy (binutils) is needed to install the programs")
    endif()
    foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      cmake_path(GET installed PARENT_PATH folder)
      if(folder STREQUAL "${CMAKE_INSTALL_PREFIX}/${dankeshi_bindir}")
        execute_process(COMMAND "${dankeshi_objcopy}" --remove-section=.comment
                                "$ENV{DESTDIR}${installed}" COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  ]])
endif()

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

if(EMSCRIPTEN)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-web)
  # Nothing in the zip is a program to strip.
  set(CPACK_STRIP_FILES OFF)
elseif(WIN32)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_PACKAGE_FILE_NAME
      ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-Linux-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DANKESHI_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  if(DANKESHI_PACKAGE_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DANKESHI_PACKAGE_HOMEPAGE}")
  endif()
endif()

include(CPack)
