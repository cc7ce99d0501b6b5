# The player's README.txt, made from packaging/README-player.txt.in for one platform, windows
# or linux: a line that starts with [windows] or [linux] is kept, without its tag, only for
# that platform; every other line is for both.
function(dankeshi_player_readme platform output)
  set(template ${PROJECT_SOURCE_DIR}/packaging/README-player.txt.in)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
  if(platform STREQUAL "windows")
    set(other linux)
  elseif(platform STREQUAL "linux")
    set(other windows)
  else()
    message(FATAL_ERROR "dankeshi_player_readme: no platform ${platform}")
  endif()
  file(READ ${template} text)
  # Each tag follows a line feed, the first line's after the one put before it here.
  string(REGEX REPLACE "\n\\[${other}\\][^\n]*" "" text "\n${text}")
  string(REPLACE "\n[${platform}]" "\n" text "${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  if(text MATCHES "\\[(windows|linux)\\]")
    message(FATAL_ERROR "${template}: a tag that does not open its line")
  endif()
  if(platform STREQUAL "windows")
    # UTF-8 with a byte order mark, which tells Notepad of any Windows the encoding, and
    # CR LF line ends.
    string(ASCII 239 187 191 DANKESHI_BYTE_ORDER_MARK)
    set(newline CRLF)
  else()
    set(DANKESHI_BYTE_ORDER_MARK "")
    set(newline UNIX)
  endif()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY NEWLINE_STYLE ${newline})
endfunction()
