# NEWS.md's top entry, which must be this version's with its date: "## 1.0.0 (2026-12-22)".
# dankeshi_news(NEWS VERSION [NOTES]) sets DANKESHI_RELEASE_DATE to that date (YYYY-MM-DD) and,
# given NOTES, writes there the release notes made of the entry's text; where the top entry is
# another, the configure stops. Run alone it does the same:
#   cmake -DNEWS=NEWS.md -DVERSION=1.0.0 -DNOTES=release-notes.md -P packaging/news.cmake
# The host shows every line feed of a release's text as a line break, and NEWS.md is wrapped at
# about 95 columns: in the notes each paragraph and each list item is one line, its wrapped
# lines joined with a space. Headings, blank lines and fenced code stay as they are.
function(dankeshi_news news version)
  file(READ ${news} text)
  # A line's semicolons would split it in a CMake list: they travel as a byte of their own.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(top_entry)
  set(notes)
  # Whether the last line of the notes is a paragraph or item that a wrapped line continues,
  # and whether the lines are inside a fence.
  set(open FALSE)
  set(fenced FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ")
      if(top_entry)
        break()
      endif()
      set(top_entry "${line}")
      continue()
    elseif(NOT top_entry)
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+$" "" line "${line}")
    if(line MATCHES "^ *```")
      if(fenced)
        set(fenced FALSE)
      else()
        set(fenced TRUE)
      endif()
      string(APPEND notes "\n${line}")
      set(open FALSE)
    elseif(fenced OR line STREQUAL "" OR line MATCHES "^#")
      string(APPEND notes "\n${line}")
      set(open FALSE)
    elseif(line MATCHES "^ *([-*+]|[0-9]+\\.) " OR NOT open)
      string(APPEND notes "\n${line}")
      set(open TRUE)
    else()
      string(STRIP "${line}" line)
      string(APPEND notes " ${line}")
    endif()
  endforeach()

  string(REPLACE "." "\\." heading "## ${version}")
  set(date "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]")
  if(NOT top_entry MATCHES "^${heading} \\((${date})\\)$")
    if(NOT top_entry)
      set(top_entry "no heading \"## \"")
    endif()
    string(REPLACE "${semicolon}" ";" top_entry "${top_entry}")
    message(FATAL_ERROR "No release of ${version}: the top entry of NEWS.md is "
                        "\"${top_entry}\", not \"## ${version} (YYYY-MM-DD)\"")
  endif()
  set(DANKESHI_RELEASE_DATE ${CMAKE_MATCH_1} PARENT_SCOPE)
  if(ARGC GREATER 2)
    string(STRIP "${notes}" notes)
    string(REPLACE "${semicolon}" ";" notes "${notes}")
    file(WRITE ${ARGV2} "${notes}\n")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  dankeshi_news(${NEWS} ${VERSION} ${NOTES})
endif()
