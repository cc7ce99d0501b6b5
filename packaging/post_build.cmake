# cpack runs this after it has made the packages of one kind, before it copies them out and
# writes their checksums. What a package records of the one who built it, and of the file
# system it was made on, is made the same for everyone here: root as the owner, the usual
# modes, the names in order.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.(zip|deb)$")
    # strip-nondeterminism: in a zip, the owner that each entry records (root) and the order of
    # the entries (cpack's follows the order of the folder on the disk); in the ar archive of a
    # .deb, the modes of its members, which follow the umask.
    find_program(DANKESHI_STRIP_NONDETERMINISM strip-nondeterminism REQUIRED)
    set(type zip)
    if(package MATCHES "deb$")
      set(type ar)
    endif()
    execute_process(COMMAND ${DANKESHI_STRIP_NONDETERMINISM} --normalizers=+ar --type ${type}
                            --timestamp $ENV{SOURCE_DATE_EPOCH} ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.tar\\.gz$")
    # The tarball is packed again with root as the owner, its names sorted, SOURCE_DATE_EPOCH
    # as the time of every file, and the modes that a umask may have narrowed widened to the
    # usual ones.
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
                            --mtime=@$ENV{SOURCE_DATE_EPOCH} -C ${unpacked} ${top_entries}
                    COMMAND ${DANKESHI_GZIP} -9n
                    OUTPUT_FILE ${package} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${unpacked})
  endif()
endforeach()
