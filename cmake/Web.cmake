# The browser build: the page, the fonts the program brings, and the asset
# folder packed for the web.
#
# The page folder (page/ in the build), served as it is:
#   index.html, zembrel-page.js     the page and its loader (which names each file below
#                                   with its size and SHA-256), icon.png its icon
#   common-passwords.bin            the packed list of common passwords, fetched beside the window
#   zembrel.js, zembrel.wasm        the program
#   first@1x.tar.gz, rest@1x.tar.gz the asset folder at one device pixel ratio: what the
#   first@2x.tar.gz, rest@2x.tar.gz first pull needs, then the rest; a page fetches one set,
#                                   and the other when its pixel ratio changes

set(page_dir ${CMAKE_BINARY_DIR}/page)
set(web_source_dir ${PROJECT_SOURCE_DIR}/src/app/web)

# The faces the windows' texts are set in; the browser has none of its own.
set(ZEMBREL_LATO_DIR /usr/share/fonts/truetype/lato CACHE PATH "Where Lato-Regular.ttf is")
set(ZEMBREL_TAHOMA_DIR /usr/share/wine/fonts CACHE PATH "Where tahoma.ttf is")
qt_add_resources(zembrel "zembrel_web_lato" PREFIX /zembrel-fonts BASE ${ZEMBREL_LATO_DIR}
    FILES ${ZEMBREL_LATO_DIR}/Lato-Regular.ttf ${ZEMBREL_LATO_DIR}/Lato-Bold.ttf)
qt_add_resources(zembrel "zembrel_web_tahoma" PREFIX /zembrel-fonts BASE ${ZEMBREL_TAHOMA_DIR}
    FILES ${ZEMBREL_TAHOMA_DIR}/tahoma.ttf ${ZEMBREL_TAHOMA_DIR}/tahomabd.ttf)

# Exceptions are caught: Qt's link options turn catching off, and a setting given
# later on emcc's command line wins, so this one goes among the libraries, after them.
target_link_libraries(zembrel PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
# The page forbids eval (its Content-Security-Policy): the bindings Qt calls
# JavaScript through are built without making functions from text.
target_link_options(zembrel PRIVATE -sDYNAMIC_EXECUTION=0)

# The asset folder reaches the program's file system from the page before main
# runs (assets.js), in place of a folder on disk.
target_link_options(zembrel PRIVATE "SHELL:--pre-js ${web_source_dir}/assets.js")
set_property(TARGET zembrel APPEND PROPERTY LINK_DEPENDS ${web_source_dir}/assets.js)

# The packs: the generator lists which file goes in which (web-packs.txt).
set(pack_outputs)
foreach(ratio 1x 2x)
    foreach(stage first rest)
        set(pack ${page_dir}/${stage}@${ratio}.tar.gz)
        set(list ${CMAKE_BINARY_DIR}/generated/web/${stage}@${ratio}.txt)
        add_custom_command(OUTPUT ${pack}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${page_dir}
            COMMAND ${CMAKE_COMMAND} -E chdir ${ZEMBREL_ASSET_DIR}
                    ${CMAKE_COMMAND} -E tar czf ${pack} --files-from=${list}
            DEPENDS zembrel_asset_files
            COMMENT "Packing ${stage}@${ratio}.tar.gz"
            VERBATIM)
        list(APPEND pack_outputs ${pack})
    endforeach()
endforeach()

set(page_outputs)
# The packed list of common passwords, which the program takes in at the first pull.
foreach(source ${web_source_dir}/index.html ${ZEMBREL_PASSWORD_LIST_FILE})
    get_filename_component(file ${source} NAME)
    add_custom_command(OUTPUT ${page_dir}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${page_dir}/${file}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND page_outputs ${page_dir}/${file})
endforeach()
# The program's icon is the page's.
set(layout_icon ${CMAKE_BINARY_DIR}/generated/layout/icon32.png)
add_custom_command(OUTPUT ${page_dir}/icon.png
    COMMAND ${CMAKE_COMMAND} -E copy ${layout_icon} ${page_dir}/icon.png
    DEPENDS zembrel_asset_files
    VERBATIM)
list(APPEND page_outputs ${page_dir}/icon.png)

# The loader comes last: it names every file it fetches with its size and SHA-256.
add_custom_target(zembrel_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            $<TARGET_FILE_DIR:zembrel>/zembrel.js $<TARGET_FILE_DIR:zembrel>/zembrel.wasm ${page_dir}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${web_source_dir}/zembrel-page.js.in -DPAGE_DIR=${page_dir}
            -DLIST_NAME=${ZEMBREL_PASSWORD_LIST_NAME} -DQT_VERSION=${Qt6_VERSION}
            -P ${CMAKE_CURRENT_LIST_DIR}/PageFiles.cmake
    DEPENDS zembrel ${pack_outputs} ${page_outputs} ${web_source_dir}/zembrel-page.js.in
            ${CMAKE_CURRENT_LIST_DIR}/PageFiles.cmake
    COMMENT "Gathering the page"
    VERBATIM)
