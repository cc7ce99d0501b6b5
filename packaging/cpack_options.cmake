# cpack reads this for each package it makes (CPACK_GENERATOR names its kind): every file takes
# the time of the build unless the environment names one, and the Debian package holds its
# copyright file and changelog where the others hold LICENSE.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_DANKESHI_SOURCE_DATE_EPOCH}")
endif()
set(part license)
if(CPACK_GENERATOR STREQUAL "DEB")
  set(part debian)
endif()
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build)
set(CPACK_INSTALL_CMAKE_PROJECTS ${build} dankeshi Unspecified / ${build} dankeshi ${part} /)
