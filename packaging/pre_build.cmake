# Run by cpack once a package's files are staged, before it packs them: the folders made there
# take the builder's umask, and each becomes rwxr-xr-x, as in any install (00755 clears the
# set-group-ID bit that chmod would keep).
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -type d -exec chmod 00755 {} +
                COMMAND_ERROR_IS_FATAL ANY)
