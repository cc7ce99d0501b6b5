# Writes the page's service worker into the site: TEMPLATE (web/service-worker.js) with the list
# of the site's files and a hash of all of them in place of @DANKESHI_SITE_FILES@ and
# @DANKESHI_SITE_HASH@, so that any change to any file makes a new release of the page.
#
#   cmake -DSITE=build-web/site -DTEMPLATE=web/service-worker.js -P web/service_worker.cmake
foreach(variable IN ITEMS SITE TEMPLATE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "service_worker.cmake: give -D${variable}=...")
  endif()
endforeach()

file(GLOB files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(sums "")
set(quoted "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} sum)
  string(APPEND sums "${sum}  ${file}\n")
  list(APPEND quoted "\"${file}\"")
endforeach()
list(JOIN quoted ", " DANKESHI_SITE_FILES)
string(SHA256 DANKESHI_SITE_HASH "${sums}")
string(SUBSTRING ${DANKESHI_SITE_HASH} 0 16 DANKESHI_SITE_HASH)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
