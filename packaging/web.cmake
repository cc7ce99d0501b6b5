# The browser's build: the zip holds the site (index.html and what it loads, the licence and the
# notices of the libraries compiled into program.js: packaging/notices.cmake) and the player's
# README, in one folder that works from the disk as on any static host; the site is the page
# that a release publishes, licence and notices with it. The texts take CR LF, as the players
# who open the zip on Windows read them in Notepad.
string(ASCII 239 187 191 DANKESHI_BYTE_ORDER_MARK)
configure_file(${PROJECT_SOURCE_DIR}/packaging/README-web.txt.in ${PROJECT_BINARY_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${DANKESHI_SITE_DIR}/LICENSE.txt @ONLY
               NEWLINE_STYLE CRLF)
include(${PROJECT_SOURCE_DIR}/packaging/notices.cmake)
dankeshi_third_party_notices(${DANKESHI_SITE_DIR}/THIRD-PARTY-NOTICES.txt)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
install(DIRECTORY ${DANKESHI_SITE_DIR}/ DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-web)
# Nothing in the zip is a program to strip.
set(CPACK_STRIP_FILES OFF)
