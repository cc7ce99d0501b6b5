# dankeshi_git(VARIABLE ARGUMENT...): runs git ARGUMENT... in this project's repository (the
# source tree, which holds a .git) and sets VARIABLE to what it prints, without the final line
# feed. Where git is missing or fails (a tree that belongs to another user, which git does not
# trust unless told) the configure stops with git's own message: a repository read wrong would
# give packages stamped with another time, or a release without its clean-tree check.
function(dankeshi_git variable)
  find_package(Git QUIET)
  if(NOT GIT_FOUND)
    message(FATAL_ERROR "${PROJECT_SOURCE_DIR} is a git repository, and reading it needs git: "
                        "install git (or set SOURCE_DATE_EPOCH for the packages' time)")
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "git ${command} fails in ${PROJECT_SOURCE_DIR} (status ${status}):\n"
                        "${error}")
  endif()
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()
