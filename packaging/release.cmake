# The release of this version: its date, from the newest heading of NEWS.md, and the time that
# the packages stamp on their files (SOURCE_DATE_EPOCH).
#
# Sets DANKESHI_RELEASE_DATE (YYYY-MM-DD), DANKESHI_RELEASE_DATE_RFC2822 (for the Debian
# changelog), DANKESHI_COPYRIGHT (the copyright line of LICENSE) and
# DANKESHI_SOURCE_DATE_EPOCH: the environment's SOURCE_DATE_EPOCH if set, else the time of the
# last commit where the source tree is a git repository (git must read it, or the configure
# stops), else (a source tarball) the release date.

file(STRINGS ${PROJECT_SOURCE_DIR}/NEWS.md dankeshi_news_heading
     REGEX "^## [0-9.]+ \\([0-9]+-[0-9]+-[0-9]+\\)$" LIMIT_COUNT 1)
if(NOT dankeshi_news_heading MATCHES "^## ([0-9.]+) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$"
   OR NOT CMAKE_MATCH_1 VERSION_EQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS.md has no entry for version ${PROJECT_VERSION} at the top "
                      "(a heading such as \"## ${PROJECT_VERSION} (2026-12-22)\")")
endif()
set(DANKESHI_RELEASE_DATE "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE DANKESHI_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

# Days from 1970-01-01 to the release date, in the proleptic Gregorian calendar.
math(EXPR year "${CMAKE_MATCH_2}")
math(EXPR month "${CMAKE_MATCH_3}")
math(EXPR day "${CMAKE_MATCH_4}")
if(month LESS_EQUAL 2)
  math(EXPR year "${year} - 1")
  math(EXPR month "${month} + 9")
else()
  math(EXPR month "${month} - 3")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR dankeshi_release_epoch "(${era} * 146097 + ${day_of_era} - 719468) * 86400")

# string(TIMESTAMP) formats the time SOURCE_DATE_EPOCH names, so it is set for the moment.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${dankeshi_release_epoch})
string(TIMESTAMP DANKESHI_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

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
