# The posix build's packages, a .deb and a .tar.gz: the programs, NEWS.md and the documents made
# here: the player's README.txt, the manual pages in English and Japanese, and for the Debian
# package its copyright file and changelog. Made in the build folder (man/ and debian/ for the
# last three); what a package holds compressed is compressed with gzip -9n, which stores no name
# and no time, so that two builds give the same bytes.

# The player's README, the text of the Windows zip's with the Linux commands. The repository's
# README.md is for those who build from the sources and stays out of the packages.
include(${PROJECT_SOURCE_DIR}/packaging/player_readme.cmake)
dankeshi_player_readme(linux ${PROJECT_BINARY_DIR}/README.txt)

# The manual pages sit in a tree like the installed one (man/man1, man/ja/man1): man-db takes
# the language of a page from its folder and loads the Japanese line breaking for ja.
# A hyphen of the address is \- there, which groff keeps a hyphen-minus, as the address needs.
string(REPLACE "-" "\\-" DANKESHI_WHERE_MAN_EN "${DANKESHI_WHERE_EN}")
string(REPLACE "-" "\\-" DANKESHI_WHERE_MAN_JA "${DANKESHI_WHERE_JA}")
set(DANKESHI_MAN_PAGES ${PROJECT_BINARY_DIR}/man/man1/dankeshi.1
                       ${PROJECT_BINARY_DIR}/man/ja/man1/dankeshi.1)
configure_file(${PROJECT_SOURCE_DIR}/packaging/dankeshi.1.in
               ${PROJECT_BINARY_DIR}/man/man1/dankeshi.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/dankeshi.ja.1.in
               ${PROJECT_BINARY_DIR}/man/ja/man1/dankeshi.1 @ONLY)

# Debian's copyright file in the machine-readable format, with the licence text of LICENSE.
# The text after the copyright line, each line indented by a space, a blank one written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n(.*[^\n])\n*$" "\\1" license "${license}")
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " DANKESHI_LICENSE_BODY " ${license}")
string(REGEX REPLACE "^Copyright \\(c\\) " "" DANKESHI_COPYRIGHT_HOLDER "${DANKESHI_COPYRIGHT}")
# The header paragraph names where the sources are when the project's address is set.
set(DANKESHI_COPYRIGHT_SOURCE)
if(DANKESHI_PACKAGE_HOMEPAGE)
  set(DANKESHI_COPYRIGHT_SOURCE "\nSource: ${DANKESHI_PACKAGE_HOMEPAGE}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in
               ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)

# The package is made here from these sources, which makes it a native Debian package: its
# version has no Debian revision, and its Debian changelog is installed as changelog.gz.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
               ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)

find_program(DANKESHI_GZIP gzip REQUIRED)
set(compressed)
foreach(document IN LISTS DANKESHI_MAN_PAGES ITEMS ${PROJECT_BINARY_DIR}/debian/changelog)
  add_custom_command(OUTPUT ${document}.gz COMMAND ${DANKESHI_GZIP} -9nkf ${document}
                     DEPENDS ${document} VERBATIM)
  list(APPEND compressed ${document}.gz)
endforeach()
add_custom_target(dankeshi_documents ALL DEPENDS ${compressed})

# groff's warnings and lexgrog's reading of the NAME section, for each page as it ships.
find_program(DANKESHI_MAN man)
find_program(DANKESHI_LEXGROG lexgrog)
if(BUILD_TESTING AND DANKESHI_MAN AND DANKESHI_LEXGROG)
  add_test(NAME Manual.Pages
           COMMAND ${CMAKE_COMMAND} -DMAN=${DANKESHI_MAN} -DLEXGROG=${DANKESHI_LEXGROG}
                   "-DPAGES=${DANKESHI_MAN_PAGES}" -DVERSION=${PROJECT_VERSION}
                   -P ${PROJECT_SOURCE_DIR}/packaging/check_man_pages.cmake)
endif()

install(TARGETS dankeshi dankeshi-utf8)
install(FILES ${PROJECT_BINARY_DIR}/README.txt NEWS.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/man/man1/dankeshi.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/man/ja/man1/dankeshi.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
# dankeshi-utf8 has its place on the same pages.
foreach(folder IN ITEMS man1 ja/man1)
  file(CREATE_LINK dankeshi.1.gz ${PROJECT_BINARY_DIR}/man/${folder}/dankeshi-utf8.1.gz SYMBOLIC)
  install(FILES ${PROJECT_BINARY_DIR}/man/${folder}/dankeshi-utf8.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder})
endforeach()
# The Debian package has the licence in its copyright file; the tarball and a plain
# `cmake --install` have LICENSE.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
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

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-Linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DANKESHI_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(DANKESHI_PACKAGE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DANKESHI_PACKAGE_HOMEPAGE}")
endif()
