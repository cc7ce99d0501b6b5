# Installation, and the platform's packages (packaging/NAME.cmake) with a .sha256 beside each.
# Two builds of one commit give the same bytes: every file carries SOURCE_DATE_EPOCH, root as
# its owner and the usual modes, and is compressed without names or times.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(DANKESHI_PACKAGE_MAINTAINER "dankeshi developers <dankeshi@invalid>"
    CACHE STRING "The maintainer named in the Debian package, as \"Name <address>\"")
# Where the sources and releases are: the .deb's fields, the READMEs, manual pages and page.
set(DANKESHI_PACKAGE_HOMEPAGE "" CACHE STRING "The project's address (https://...)")
if(NOT DANKESHI_PACKAGE_HOMEPAGE MATCHES "^(https://[^ \t\n]+)?$")
  message(FATAL_ERROR "DANKESHI_PACKAGE_HOMEPAGE is \"${DANKESHI_PACKAGE_HOMEPAGE}\": give an "
                      "https:// address, or leave it empty")
endif()
if(DANKESHI_PACKAGE_HOMEPAGE)
  set(DANKESHI_WHERE_EN "its repository\n(${DANKESHI_PACKAGE_HOMEPAGE})")
  set(DANKESHI_WHERE_JA "リポジトリ（${DANKESHI_PACKAGE_HOMEPAGE}）")
else()
  set(DANKESHI_WHERE_EN "this repository (the repository of\ndankeshi's sources)")
  set(DANKESHI_WHERE_JA "このリポジトリ（dankeshi のソースのリポジトリ）")
endif()

# The release date from NEWS.md's top entry, which must be this version's (packaging/news.awk),
# at midnight UTC in seconds and as the Debian changelog writes it; the copyright line.
execute_process(COMMAND awk -v version=${PROJECT_VERSION} -f packaging/news.awk NEWS.md
                WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE status
                OUTPUT_VARIABLE DANKESHI_RELEASE_DATE ERROR_VARIABLE why
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${why}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                        date --utc --date=${DANKESHI_RELEASE_DATE} "+%s;%a, %d %b %Y %H:%M:%S +0000"
                OUTPUT_VARIABLE dates OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(GET dates 1 DANKESHI_RELEASE_DATE_RFC2822)
file(STRINGS LICENSE DANKESHI_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS NEWS.md packaging/news.awk
             packaging/notices.sh packaging/copyright.awk packaging/README-player.txt.in)

# The packages' time: SOURCE_DATE_EPOCH from the environment (the release sets it), else the last
# commit's where git reads the clone (at this configure), else the release date.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
set(from "the environment")
if(epoch STREQUAL "" AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  RESULT_VARIABLE status OUTPUT_VARIABLE epoch ERROR_VARIABLE why
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
  set(from "the last commit")
  if(NOT status EQUAL 0)
    message(NOTICE "${PROJECT_SOURCE_DIR} is a git clone, and git could not read it (git: "
                   "${status}) ${why}")
  endif()
endif()
if(epoch STREQUAL "")
  list(GET dates 0 epoch)
  set(from "the release date")
endif()
message(STATUS "Packages stamped with SOURCE_DATE_EPOCH=${epoch}, from ${from}")

set(CPACK_PACKAGE_NAME dankeshi)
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
# Read by cpack: the packages' time and parts; around the packing, what depends on the builder.
set(CPACK_DANKESHI_SOURCE_DATE_EPOCH ${epoch})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_options.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/pre_build.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/post_build.cmake)

# dankeshi_player_readme(OUTPUT TAG OTHER NEWLINE_STYLE): packaging/README-player.txt.in with the
# lines that start with [TAG] kept without it, those with [OTHER] left out.
function(dankeshi_player_readme output tag other newline)
  execute_process(COMMAND sed -e "/^\\[${other}\\]/d" -e "s/^\\[${tag}\\]//"
                          ${PROJECT_SOURCE_DIR}/packaging/README-player.txt.in
                  OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  if(text MATCHES "\\[(${tag}|${other})\\]")
    message(FATAL_ERROR "packaging/README-player.txt.in: a tag that does not open its line")
  endif()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY NEWLINE_STYLE ${newline})
endfunction()

include(packaging/${DANKESHI_PLATFORM}.cmake)
include(CPack)
