# The Windows zip, run from wherever it is unpacked: dankeshi.exe with a version resource and no
# link time, the README (with a byte order mark, which tells any Notepad it is UTF-8), the
# licence and the notices, with CR LF line ends.
enable_language(RC)
configure_file(packaging/dankeshi.rc.in dankeshi.rc @ONLY)
target_sources(dankeshi PRIVATE ${PROJECT_BINARY_DIR}/dankeshi.rc)
target_link_options(dankeshi PRIVATE LINKER:--no-insert-timestamp)

string(ASCII 239 187 191 DANKESHI_BYTE_ORDER_MARK)
dankeshi_player_readme(${PROJECT_BINARY_DIR}/README.txt windows linux CRLF)
configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(packaging/notices-windows.txt.in notices-intro.txt @ONLY)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/packaging/notices.sh THIRD-PARTY-NOTICES.txt
                        notices-intro.txt ${CMAKE_CXX_COMPILER} whole libgcc.a libwinpthread.a
                        libmingwex.a crt2.o libstdc++.a
                WORKING_DIRECTORY ${PROJECT_BINARY_DIR} COMMAND_ERROR_IS_FATAL ANY)
install(TARGETS dankeshi RUNTIME DESTINATION .)
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
              ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION .)

if(BUILD_TESTING)
  # The version resource as windres reads it back: the version, the product, the copyright.
  string(REPLACE "." ", " numbers ${PROJECT_VERSION})
  string(REPLACE "." "\\." version ${PROJECT_VERSION})
  string(REGEX REPLACE "[][()^$.*+?|\\]" "\\\\\\0" copyright "${DANKESHI_COPYRIGHT}")
  string(CONCAT resource "FILEVERSION ${numbers}, 0\n PRODUCTVERSION ${numbers}, 0\n"
         ".*\"FileVersion\", \"${version}\"\n.*\"LegalCopyright\", \"${copyright}\"\n"
         ".*\"ProductName\", \"dankeshi\"\n.*\"ProductVersion\", \"${version}\"\n")
  add_test(NAME Windows.VersionResource
           COMMAND ${CMAKE_RC_COMPILER} -J coff -i $<TARGET_FILE:dankeshi> -O rc)
  set_tests_properties(Windows.VersionResource PROPERTIES PASS_REGULAR_EXPRESSION "${resource}")
endif()
