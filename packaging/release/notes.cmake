# NEWS.md's top entry, which must be this version's with its date, and the release notes made
# of its text. The release project includes it with NEWS, VERSION and NOTES set; run alone it
# does the same:
#   cmake -DNEWS=NEWS.md -DVERSION=1.0.0 -DNOTES=release-notes.md -P packaging/release/notes.cmake
# The host shows every line feed of a release's text as a line break, and NEWS.md is wrapped at
# about 95 columns: in the notes each paragraph and each list item is one line, its wrapped
# lines joined with a space. Headings, blank lines and fenced code stay as they are.
# (packaging/release.cmake, which the builds read, takes the first dated heading, wherever it
# is.)

file(READ ${NEWS} news)
# A line's semicolons would split it in a CMake list: they travel as a byte of their own.
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" news "${news}")
string(REGEX REPLACE "\n$" "" news "${news}")
string(REPLACE "\n" ";" news "${news}")

set(top_entry)
set(notes)
# Whether the last line of the notes is a paragraph or item that a wrapped line continues, and
# whether the lines are inside a fence.
set(open FALSE)
set(fenced FALSE)
foreach(line IN LISTS news)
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

if(NOT top_entry MATCHES "^## ${VERSION} \\([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\\)$")
  if(NOT top_entry)
    set(top_entry "no heading \"## \"")
  endif()
  string(REPLACE "${semicolon}" ";" top_entry "${top_entry}")
  message(FATAL_ERROR "No release of ${VERSION}: the top entry of NEWS.md is "
                      "\"${top_entry}\", not \"## ${VERSION} (YYYY-MM-DD)\"")
endif()
string(STRIP "${notes}" notes)
string(REPLACE "${semicolon}" ";" notes "${notes}")
file(WRITE ${NOTES} "${notes}\n")
