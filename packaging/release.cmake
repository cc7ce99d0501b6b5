# The release of this version: its date, from NEWS.md's top entry (packaging/news.cmake), and the
# time that the packages stamp on their files (SOURCE_DATE_EPOCH).
#
# Sets DANKESHI_RELEASE_DATE (YYYY-MM-DD), DANKESHI_RELEASE_DATE_RFC2822 (for the Debian
# changelog), DANKESHI_COPYRIGHT (the copyright line of LICENSE) and
# DANKESHI_SOURCE_DATE_EPOCH: the environment's SOURCE_DATE_EPOCH if set, else the time of the
# last commit where the source tree is a git repository (git must read it, or the configure
# stops), else (a source tarball) the release date.
include(${PROJECT_SOURCE_DIR}/packaging/news.cmake)
dankeshi_news(${PROJECT_SOURCE_DIR}/NEWS.md ${PROJECT_VERSION})
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE DANKESHI_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

# The release date's midnight (UTC) in seconds since 1970, and as the Debian changelog writes it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                        date --utc --date=${DANKESHI_RELEASE_DATE} "+%s;%a, %d %b %Y %H:%M:%S +0000"
                OUTPUT_VARIABLE dates OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(GET dates 0 dankeshi_release_epoch)
list(GET dates 1 DANKESHI_RELEASE_DATE_RFC2822)

if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(DANKESHI_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  set(epoch_source "the environment")
else()
  set(DANKESHI_SOURCE_DATE_EPOCH ${dankeshi_release_epoch})
  set(epoch_source "the release date in NEWS.md")
  # Only this project's own repository counts, not one that the sources were unpacked into.
  if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
    include(${PROJECT_SOURCE_DIR}/packaging/git.cmake)
    dankeshi_git(DANKESHI_SOURCE_DATE_EPOCH log -1 --format=%ct)
    set(epoch_source "the last commit")
    # A new commit configures again, and the packages take its time.
    dankeshi_git(git_dir rev-parse --absolute-git-dir)
    if(EXISTS ${git_dir}/logs/HEAD)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
    endif()
  endif()
endif()
message(STATUS "Packages stamped with SOURCE_DATE_EPOCH=${DANKESHI_SOURCE_DATE_EPOCH}, "
               "from ${epoch_source}")
