# Fails on any warning of groff or man for the pages PAGES (each checked as PAGE.gz, the form
# that ships), on a footer that does not name VERSION, and on a NAME section that lexgrog
# cannot read.
foreach(page IN LISTS PAGES)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                          ${MAN} --warnings -E UTF-8 -l ${page}.gz
                  RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man ${page}.gz: status ${status}\n${warnings}")
  endif()
  if(NOT shown MATCHES "\ndankeshi ${VERSION} +[0-9]+-[0-9]+-[0-9]+ +DANKESHI\\(1\\)\n")
    message(FATAL_ERROR "man ${page}.gz: no footer with dankeshi ${VERSION}:\n${shown}")
  endif()
  execute_process(COMMAND ${LEXGROG} ${page}.gz RESULT_VARIABLE status OUTPUT_VARIABLE names
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT names MATCHES ": \"dankeshi - ")
    message(FATAL_ERROR "lexgrog ${page}.gz: status ${status}\n${names}${errors}")
  endif()
  message(STATUS "${names}")
endforeach()
