# cmake -DSITE=build-web/site -DTEMPLATE=web/service-worker.js -DESBUILD=... -P THIS: the
# service worker, minified, with the site's files and their hash, so that any change to any file
# makes a new release of the page.
file(GLOB files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} sum)
  string(APPEND sums "${sum}  ${file}\n")
  # The licence and the notices (.txt) are kept once they are opened, not fetched with the page.
  if(NOT file MATCHES "\\.txt$")
    list(APPEND quoted "\"${file}\"")
  endif()
endforeach()
list(JOIN quoted ", " DANKESHI_SITE_FILES)
string(SHA256 DANKESHI_SITE_HASH "${sums}")
string(SUBSTRING ${DANKESHI_SITE_HASH} 0 16 DANKESHI_SITE_HASH)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
execute_process(COMMAND ${ESBUILD} ${SITE}/service-worker.js --minify --log-level=warning
                        --outfile=${SITE}/service-worker.js --allow-overwrite
                COMMAND_ERROR_IS_FATAL ANY)
