# Run by cpack once it has made the packages of one kind: what a package records of the one who
# built it and of the file system it was made on is made the same for everyone.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.(zip|deb)$")
    # In a zip, each entry's owner (root) and their order (cpack's is the folder's on the disk);
    # in the ar archive of a .deb, the modes of its members, which follow the umask.
    set(type zip)
    if(package MATCHES "deb$")
      set(type ar)
    endif()
    execute_process(COMMAND strip-nondeterminism --normalizers=+ar --type ${type}
                            --timestamp $ENV{SOURCE_DATE_EPOCH} ${package} COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.tar\\.gz$")
    # The tarball packed again: root as the owner, the names sorted, SOURCE_DATE_EPOCH as the
    # time of every file, and modes that a umask may have narrowed widened to the usual ones.
    set(unpacked ${package}.unpacked)
    file(REMOVE_RECURSE ${unpacked})
    file(MAKE_DIRECTORY ${unpacked})
    execute_process(COMMAND tar -xpzf ${package} -C ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB top_entries RELATIVE ${unpacked} ${unpacked}/*)
    execute_process(COMMAND tar --create --format=gnu --sort=name --owner=root:0 --group=root:0
                            --mode=u+rwX,go+rX,go-w --mtime=@$ENV{SOURCE_DATE_EPOCH}
                            -C ${unpacked} ${top_entries}
                    COMMAND gzip -9n OUTPUT_FILE ${package} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${unpacked})
  endif()
endforeach()
