# Writes the site's service worker: web/sw.js with the build's name and the
# list of the site's files in place of its two placeholder lines. The name
# holds a hash of every file's name and bytes, so that any change to the site
# is a new worker, which replaces the cached files whole.
#
#   cmake -DSITE_DIR=<site> -DSOURCE=<web/sw.js> -P service_worker.cmake
#
# The site is every file in SITE_DIR but the worker itself and the
# compressed copies that a server may keep beside the files.
file(GLOB site_paths LIST_DIRECTORIES false RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(FILTER site_paths EXCLUDE REGEX "^sw\\.js$|\\.(gz|br)$")
list(SORT site_paths)

set(contents "")
set(file_list "'./'")
foreach(path IN LISTS site_paths)
  file(SHA256 ${SITE_DIR}/${path} file_hash)
  string(APPEND contents "${path} ${file_hash}\n")
  string(APPEND file_list ", '${path}'")
endforeach()
string(SHA256 site_hash "${contents}")
string(SUBSTRING ${site_hash} 0 16 site_hash)

file(READ ${SOURCE} worker)
foreach(placeholder IN ITEMS "const build = 'numerology-unbuilt';" "const siteFiles = [];")
  string(FIND "${worker}" "${placeholder}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${SOURCE} has no line ${placeholder}")
  endif()
endforeach()
string(REPLACE "const build = 'numerology-unbuilt';" "const build = 'numerology-${site_hash}';" worker "${worker}")
string(REPLACE "const siteFiles = [];" "const siteFiles = [${file_list}];" worker "${worker}")
file(WRITE ${SITE_DIR}/sw.js "${worker}")
