# Reads the version resource back out of PROGRAM with windres (RC) and fails unless it names
# VERSION as the file and product version, and the copyright line COPYRIGHT.
execute_process(COMMAND ${RC} -J coff -i ${PROGRAM} -O rc RESULT_VARIABLE status
                OUTPUT_VARIABLE resources ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${RC} could not read ${PROGRAM}: ${errors}")
endif()
string(REPLACE "." ", " numbers "${VERSION}")
foreach(expected IN ITEMS "FILEVERSION ${numbers}, 0" "PRODUCTVERSION ${numbers}, 0"
                          "VALUE \"FileVersion\", \"${VERSION}\""
                          "VALUE \"ProductVersion\", \"${VERSION}\""
                          "VALUE \"ProductName\", \"dankeshi\""
                          "VALUE \"LegalCopyright\", \"${COPYRIGHT}\"")
  string(FIND "${resources}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM}: no ${expected} in its resources:\n${resources}")
  endif()
endforeach()
