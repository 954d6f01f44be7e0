# Stamps the service worker of the page folder DIST with a version made of
# every file's hash, and the list of files it caches, so a new build
# replaces the old cache and an unchanged one keeps it.
file(GLOB_RECURSE files RELATIVE ${DIST} ${DIST}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(hashes "")
set(list "")
foreach(file ${files})
  file(SHA256 ${DIST}/${file} hash)
  string(APPEND hashes "${file}:${hash}\n")
  string(APPEND list "  \"./${file}\",\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${DIST}/sw.js sw)
string(REPLACE "__QUILLMERE_VERSION__" "${version}" sw "${sw}")
string(REPLACE "  // __QUILLMERE_FILES__\n" "${list}" sw "${sw}")
file(WRITE ${DIST}/sw.js "${sw}")
