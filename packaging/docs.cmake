# The documents that the packages carry besides NEWS.md: the player's README.txt, the manual
# pages in English and Japanese, and for the Debian package its copyright file and changelog.
# Made in the build folder (man/ and debian/ for the last three); what a package holds
# compressed is compressed with gzip -9n, which stores no name and no time, so that two builds
# give the same bytes.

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
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
set(DANKESHI_LICENSE_BODY)
set(past_copyright_line FALSE)
foreach(line IN LISTS license_lines)
  if(past_copyright_line)
    if(line STREQUAL "")
      string(APPEND DANKESHI_LICENSE_BODY " .\n")
    else()
      string(APPEND DANKESHI_LICENSE_BODY " ${line}\n")
    endif()
  elseif(line MATCHES "^Copyright ")
    set(past_copyright_line TRUE)
  endif()
endforeach()
# The text opens with the blank line after the copyright line, which starts no paragraph here.
string(REGEX REPLACE "^ \\.\n" "" DANKESHI_LICENSE_BODY "${DANKESHI_LICENSE_BODY}")
string(REGEX REPLACE "\n$" "" DANKESHI_LICENSE_BODY "${DANKESHI_LICENSE_BODY}")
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
