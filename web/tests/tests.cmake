# The page's tests, against DANKESHI_NATIVE_BUILD's dankeshi-utf8, end-to-end suite and terminal
# shim (cmake --build --preset linux --target e2e_utf8_test).
set(tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)

add_test(NAME web.modules COMMAND ${DANKESHI_NODE} --test ${tests}/modules.test.mjs)

# The end-to-end suite of dankeshi-utf8, every case, against the page's program run as a console
# program (tests/program.mjs), but for a standard output that fails (a full disk, a closed pipe),
# which a page, whose screen is memory, does not have.
add_test(NAME web.e2e
         COMMAND ${DANKESHI_NATIVE_BUILD}/tests/e2e_utf8_test
                 "--gtest_filter=-*.AFullStandardOutputIsTheFatalStop/*:*.AClosedPipeIsTheFatalStopNotADeathBySignal/*")

# The page against dankeshi-utf8 at a terminal, on seeded random sessions.
add_test(NAME web.differential COMMAND ${DANKESHI_NODE} ${tests}/differential.mjs 400)

# The page in headless chromium (puppeteer-core), and as an app: offline, installable, replaced
# by a new release (its worker written again by DANKESHI_CMAKE), and from file://.
add_test(NAME web.browser COMMAND ${DANKESHI_NODE} ${tests}/browser.mjs ${DANKESHI_SITE_DIR}
                                  ${PROJECT_BINARY_DIR}/shots)
add_test(NAME web.offline COMMAND ${DANKESHI_NODE} ${tests}/offline.mjs ${DANKESHI_SITE_DIR})
set_tests_properties(web.browser web.offline PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
set_tests_properties(web.offline PROPERTIES ENVIRONMENT
                     "DANKESHI_CMAKE=${CMAKE_COMMAND};DANKESHI_ESBUILD=${DANKESHI_ESBUILD}")

set_tests_properties(
  web.modules web.e2e web.differential web.browser
  PROPERTIES ENVIRONMENT
             "DANKESHI_WEB_PROGRAM=${DANKESHI_SITE_DIR}/program.js;DANKESHI_WEB_PROGRAM_32MIB=${PROJECT_BINARY_DIR}/program-32mib.js;DANKESHI_PROGRAM=${tests}/program.mjs;DANKESHI_EMULATOR=${DANKESHI_NODE};DANKESHI_TEXT_ENCODING=utf8;DANKESHI_NATIVE_UTF8=${DANKESHI_NATIVE_BUILD}/dankeshi-utf8;DANKESHI_TERMINAL_SHIM=${DANKESHI_NATIVE_BUILD}/tests/terminal_shim.so")
