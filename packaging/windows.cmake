# The Windows build's zip, unpacked anywhere and run from there: dankeshi.exe, with a
# VERSIONINFO resource, so that its file properties show the product, the version and the
# copyright, and a PE header without a link time, so that two builds give the same bytes; the
# player's README, the licence and the notices of the libraries linked into the program
# (packaging/notices.cmake), with CR LF line ends.
enable_language(RC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/dankeshi.rc.in ${PROJECT_BINARY_DIR}/dankeshi.rc
               @ONLY)
target_sources(dankeshi PRIVATE ${PROJECT_BINARY_DIR}/dankeshi.rc)
target_link_options(dankeshi PRIVATE LINKER:--no-insert-timestamp)

include(${PROJECT_SOURCE_DIR}/packaging/player_readme.cmake)
dankeshi_player_readme(windows ${PROJECT_BINARY_DIR}/README.txt)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY
               NEWLINE_STYLE CRLF)
include(${PROJECT_SOURCE_DIR}/packaging/notices.cmake)
dankeshi_third_party_notices(${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
install(TARGETS dankeshi RUNTIME DESTINATION .)
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
              ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION .)

if(BUILD_TESTING)
  add_test(NAME Windows.VersionResource
           COMMAND ${CMAKE_COMMAND} -DRC=${CMAKE_RC_COMPILER} -DPROGRAM=$<TARGET_FILE:dankeshi>
                   -DVERSION=${PROJECT_VERSION} "-DCOPYRIGHT=${DANKESHI_COPYRIGHT}"
                   -P ${PROJECT_SOURCE_DIR}/packaging/check_version_resource.cmake)
endif()
