# Fails unless the version resource of PROGRAM, read back with windres (RC), names VERSION as the
# file and product version, and the copyright line COPYRIGHT.
execute_process(COMMAND ${RC} -J coff -i ${PROGRAM} -O rc OUTPUT_VARIABLE resources
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "." ", " numbers "${VERSION}")
foreach(expected IN ITEMS "FILEVERSION ${numbers}, 0" "PRODUCTVERSION ${numbers}, 0"
        "\"FileVersion\", \"${VERSION}\"" "\"ProductVersion\", \"${VERSION}\""
        "\"ProductName\", \"dankeshi\"" "\"LegalCopyright\", \"${COPYRIGHT}\"")
  string(FIND "${resources}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM}: no ${expected} in its resources:\n${resources}")
  endif()
endforeach()
