# Read by cpack for each package it makes (CPACK_GENERATOR its kind): every file takes the
# build's time unless the environment names one; the Debian package holds its copyright file and
# changelog where the others hold LICENSE.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_DANKESHI_SOURCE_DATE_EPOCH}")
endif()
set(part license)
if(CPACK_GENERATOR STREQUAL "DEB")
  set(part debian)
endif()
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build)
set(CPACK_INSTALL_CMAKE_PROJECTS ${build} dankeshi Unspecified / ${build} dankeshi ${part} /)
