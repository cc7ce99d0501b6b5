# The browser's build: the zip holds the site (index.html and what it loads), the player's
# README and the licence, in one folder that works from the disk as on any static host. The
# texts take CR LF, as the players who open the zip on Windows read them in Notepad.
string(ASCII 239 187 191 DANKESHI_BYTE_ORDER_MARK)
configure_file(${PROJECT_SOURCE_DIR}/packaging/README-web.txt.in ${PROJECT_BINARY_DIR}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION . COMPONENT license)
