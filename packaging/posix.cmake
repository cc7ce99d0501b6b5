# The .deb and the .tar.gz: the programs, NEWS.md, the player's README.txt, the manual pages
# in English and Japanese, and in the .deb its copyright file and changelog. What a package
# holds compressed is compressed with gzip -9n, which stores no name and no time.
dankeshi_player_readme(${PROJECT_BINARY_DIR}/README.txt linux windows UNIX)

# The manual pages in a tree like the installed one, where man-db takes a page's language from
# its folder (and loads the Japanese line breaking for ja). A hyphen of the address is \- there,
# which groff keeps a hyphen-minus, as the address needs.
string(REPLACE "-" "\\-" DANKESHI_WHERE_MAN_EN "${DANKESHI_WHERE_EN}")
string(REPLACE "-" "\\-" DANKESHI_WHERE_MAN_JA "${DANKESHI_WHERE_JA}")
set(man ${PROJECT_BINARY_DIR}/man)
configure_file(packaging/dankeshi.1.in ${man}/man1/dankeshi.1 @ONLY)
configure_file(packaging/dankeshi.ja.1.in ${man}/ja/man1/dankeshi.1 @ONLY)

# Debian's copyright file, machine-readable: LICENSE's text after its copyright line, indented,
# a blank line written " ."; the sources' address if set. A package made from these sources is a
# native Debian package: no Debian revision in its version, its changelog installed gzipped.
file(READ LICENSE license)
string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n(.*[^\n])\n*$" "\\1" license "${license}")
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " DANKESHI_LICENSE_BODY " ${license}")
string(REGEX REPLACE "^Copyright \\(c\\) " "" DANKESHI_COPYRIGHT_HOLDER "${DANKESHI_COPYRIGHT}")
set(DANKESHI_COPYRIGHT_SOURCE)
if(DANKESHI_PACKAGE_HOMEPAGE)
  set(DANKESHI_COPYRIGHT_SOURCE "\nSource: ${DANKESHI_PACKAGE_HOMEPAGE}")
endif()
configure_file(packaging/copyright.in debian/copyright @ONLY)
configure_file(packaging/changelog.in debian/changelog @ONLY)

set(compressed)
foreach(document IN ITEMS ${man}/man1/dankeshi.1 ${man}/ja/man1/dankeshi.1
                          ${PROJECT_BINARY_DIR}/debian/changelog)
  add_custom_command(OUTPUT ${document}.gz COMMAND gzip -9nkf ${document} DEPENDS ${document}
                     VERBATIM)
  list(APPEND compressed ${document}.gz)
endforeach()
add_custom_target(dankeshi_documents ALL DEPENDS ${compressed})

install(TARGETS dankeshi dankeshi-utf8)
install(FILES ${PROJECT_BINARY_DIR}/README.txt NEWS.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# dankeshi-utf8 has its place on the same pages.
foreach(folder IN ITEMS man1 ja/man1)
  file(CREATE_LINK dankeshi.1.gz ${man}/${folder}/dankeshi-utf8.1.gz SYMBOLIC)
  install(FILES ${man}/${folder}/dankeshi.1.gz ${man}/${folder}/dankeshi-utf8.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder})
endforeach()
# The licence: the .deb has it in its copyright file, the tarball and `cmake --install` LICENSE.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
# The compiler's and the C library's version notes (.comment) are of no use in a shipped
# program: gone from each, after the strip that cpack asks for.
foreach(program IN ITEMS dankeshi dankeshi-utf8)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
    COMMAND_ERROR_IS_FATAL ANY)")
endforeach()

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-Linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DANKESHI_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DANKESHI_PACKAGE_HOMEPAGE}")
