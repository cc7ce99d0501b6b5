# cpack reads this for each package it makes, with CPACK_GENERATOR naming that package's kind.

# Every file of every package carries this time, unless the environment names one.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_DANKESHI_SOURCE_DATE_EPOCH}")
endif()

# The parts of the install each package holds: the Debian package its copyright file and
# changelog, the others LICENSE.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(dankeshi_parts Unspecified debian)
else()
  set(dankeshi_parts Unspecified license)
endif()
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 dankeshi_build_dir)
set(CPACK_INSTALL_CMAKE_PROJECTS)
foreach(part IN LISTS dankeshi_parts)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${dankeshi_build_dir}" dankeshi ${part} /)
endforeach()
