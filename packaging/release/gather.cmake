# The package step of the release, run by cpack (the External generator of the release
# project): `cpack --preset NAME` for each build that makes packages, each into a fresh folder
# build-release/packages/NAME, then every package made there copied into dist/, which holds
# nothing else, and one SHA256SUMS over them all, in the form `sha256sum -c` reads.

set(dist ${CPACK_DANKESHI_SOURCE_DIR}/dist)
file(REMOVE_RECURSE ${dist})
file(MAKE_DIRECTORY ${dist})
set(sums)
foreach(build IN LISTS CPACK_DANKESHI_BUILDS)
  set(folder ${CPACK_DANKESHI_BINARY_DIR}/packages/${build})
  file(REMOVE_RECURSE ${folder})
  execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --preset ${build} -B ${folder}
                  WORKING_DIRECTORY ${CPACK_DANKESHI_SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)
  # The packages: the files cpack left in the folder, without the .sha256 beside each.
  file(GLOB packages LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
  list(FILTER packages EXCLUDE REGEX "\\.sha256$")
  if(NOT packages)
    message(FATAL_ERROR "cpack --preset ${build} made no package in ${folder}")
  endif()
  foreach(package IN LISTS packages)
    if(EXISTS ${dist}/${package})
      message(FATAL_ERROR "Two builds make ${package}")
    endif()
    file(COPY_FILE ${folder}/${package} ${dist}/${package})
    file(SHA256 ${dist}/${package} sum)
    list(APPEND sums "${package}  ${sum}")
  endforeach()
endforeach()

# SHA256SUMS in the order of the names, each line "SUM  NAME".
list(SORT sums)
set(lines)
foreach(entry IN LISTS sums)
  string(REGEX REPLACE "^(.*)  (.*)$" "\\2  \\1" line "${entry}")
  string(APPEND lines "${line}\n")
endforeach()
file(WRITE ${dist}/SHA256SUMS "${lines}")
message(STATUS "Release: dist/ holds the packages and SHA256SUMS:\n${lines}")
