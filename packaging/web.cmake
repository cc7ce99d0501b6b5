# The page's zip: the site that a release publishes, with its licence and notices, and the
# README, in one folder that works from the disk too; the texts with CR LF for Notepad.
string(ASCII 239 187 191 DANKESHI_BYTE_ORDER_MARK)
configure_file(packaging/README-web.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE ${DANKESHI_SITE_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(packaging/notices-web.txt.in notices-intro.txt @ONLY)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/packaging/notices.sh
                        ${DANKESHI_SITE_DIR}/THIRD-PARTY-NOTICES.txt notices-intro.txt
                        ${CMAKE_CXX_COMPILER} parts src/ system/lib/libc/ system/lib/libcxx/
                        system/lib/libcxxabi/ system/lib/compiler-rt/
                WORKING_DIRECTORY ${PROJECT_BINARY_DIR} COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
install(DIRECTORY ${DANKESHI_SITE_DIR}/ DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-web)
set(CPACK_STRIP_FILES OFF)
