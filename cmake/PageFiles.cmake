# Writes the page's loader, zembrel-page.js, from its template once the page's
# other files are gathered: each file it fetches is named there with its size
# and SHA-256, so that a file cut short or damaged on its way is told from a
# whole one.
#   cmake -DTEMPLATE=... -DPAGE_DIR=... -DLIST_NAME=... -DQT_VERSION=... -P PageFiles.cmake
set(entries)
foreach(file zembrel.js zembrel.wasm ${LIST_NAME} first@1x.tar.gz first@2x.tar.gz
        rest@1x.tar.gz rest@2x.tar.gz)
    file(SIZE ${PAGE_DIR}/${file} bytes)
    file(SHA256 ${PAGE_DIR}/${file} sha256)
    list(APPEND entries "\n        \"${file}\": { bytes: ${bytes}, sha256: \"${sha256}\" }")
endforeach()
list(JOIN entries "," ZEMBREL_PAGE_FILES)
set(ZEMBREL_PAGE_FILES "{${ZEMBREL_PAGE_FILES}\n    }")
set(ZEMBREL_PASSWORD_LIST_NAME ${LIST_NAME})
set(ZEMBREL_PAGE_QT ${QT_VERSION})
configure_file(${TEMPLATE} ${PAGE_DIR}/zembrel-page.js @ONLY)
