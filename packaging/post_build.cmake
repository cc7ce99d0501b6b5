# cpack runs this after it has made the packages of one kind, before it copies them out and
# writes their checksums. What a package records of the one who built it (the owner of the
# files of a tarball or a zip, the umask in the modes of a .deb's members) is made the same
# for everyone here: root as the owner, the usual modes.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.(zip|deb)$")
    find_program(DANKESHI_PERL NAMES perl REQUIRED)
    execute_process(COMMAND ${DANKESHI_PERL} ${CMAKE_CURRENT_LIST_DIR}/normalize_package.pl
                            ${package} COMMAND_ERROR_IS_FATAL ANY)
    continue()
  elseif(NOT package MATCHES "\\.tar\\.gz$")
    continue()
  endif()
  # The tarball is packed again with root as the owner, its names sorted, SOURCE_DATE_EPOCH as
  # the time of every file, and the modes that a umask may have narrowed widened to the usual
  # ones.
  find_program(DANKESHI_TAR NAMES tar REQUIRED)
  find_program(DANKESHI_GZIP NAMES gzip REQUIRED)
  set(unpacked ${package}.unpacked)
  file(REMOVE_RECURSE ${unpacked})
  file(MAKE_DIRECTORY ${unpacked})
  execute_process(COMMAND ${DANKESHI_TAR} -xpzf ${package} -C ${unpacked}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB top_entries RELATIVE ${unpacked} ${unpacked}/*)
  execute_process(COMMAND ${DANKESHI_TAR} --create --format=gnu --sort=name
                          --owner=root:0 --group=root:0 --mode=u+rwX,go+rX,go-w
                          --mtime=@$ENV{SOURCE_DATE_EPOCH}
                          -C ${unpacked} ${top_entries}
                  COMMAND ${DANKESHI_GZIP} -9n
                  OUTPUT_FILE ${package} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${unpacked})
endforeach()
