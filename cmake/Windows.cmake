# The Windows build: the DLLs the program needs beside it, the install layout,
# and the packages: a portable zip and an NSIS installer (`cpack` in the build
# folder; scripts/windows.sh runs it).
#
# Layout, the same in the build's bin folder, the zip and the installed folder:
#   zembrel.exe                       the program
#   Qt6*.dll, lib*.dll                Qt and MinGW's runtime
#   platforms\qwindows.dll            Qt's Windows platform plugin
#   styles\qwindowsvistastyle.dll     the native look of buttons and boxes
#   assets\                           the pictures and sounds, the program's working folder
#   licenses\                         the licences of the program and of what ships with it

# --- The runtime DLLs, copied beside the program (and the tests) in the build --
# Qt's DLLs carry their debug information; the copies leave it out.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/windows-dlls.txt zembrel_dll_lines REGEX "^[a-z]+ ")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/windows-dlls.txt)
set(ZEMBREL_MINGW_DLLS)
set(zembrel_qt_dlls)
set(zembrel_qt_dll_names)
foreach(line IN LISTS zembrel_dll_lines)
    string(REPLACE " " ";" line "${line}")
    list(GET line 0 origin)
    list(GET line 1 dll)
    if(origin STREQUAL "mingw")
        list(APPEND ZEMBREL_MINGW_DLLS ${dll})
    elseif(origin STREQUAL "qt" AND dll MATCHES "^Qt6(.+)\\.dll$")
        list(APPEND zembrel_qt_dlls Qt6::${CMAKE_MATCH_1})
        list(APPEND zembrel_qt_dll_names ${dll})
    else()
        message(FATAL_ERROR "windows-dlls.txt: cannot read \"${line}\"")
    endif()
endforeach()
set(zembrel_runtime_sources)
foreach(dll IN LISTS ZEMBREL_MINGW_DLLS)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        find_file(found_${dll} ${dll} PATHS /usr/${ZEMBREL_MINGW_TRIPLE}/lib NO_DEFAULT_PATH)
        set(found ${found_${dll}})
    endif()
    if(NOT EXISTS "${found}")
        message(FATAL_ERROR "MinGW's ${dll} not found")
    endif()
    list(APPEND zembrel_runtime_sources ${found})
endforeach()

set(zembrel_qt_plugins platforms/Qt6::QWindowsIntegrationPlugin
                       styles/Qt6::QWindowsVistaStylePlugin)
if(ZEMBREL_BUILD_TESTS)
    # The test suites run offscreen under Wine.
    find_package(Qt6 REQUIRED COMPONENTS Test)
    list(APPEND zembrel_qt_dlls Qt6::Test)
    list(APPEND zembrel_qt_plugins platforms/Qt6::QOffscreenIntegrationPlugin)
endif()

set(zembrel_runtime_outputs)
function(zembrel_copy_runtime source destination)
    add_custom_command(OUTPUT ${destination}
        COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${destination} ${source}
        DEPENDS ${source}
        COMMENT "Copying ${source} beside the program"
        VERBATIM)
    set(zembrel_runtime_outputs ${zembrel_runtime_outputs} ${destination} PARENT_SCOPE)
endfunction()

set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
foreach(source IN LISTS zembrel_runtime_sources)
    get_filename_component(name ${source} NAME)
    zembrel_copy_runtime(${source} ${bin}/${name})
endforeach()
foreach(target IN LISTS zembrel_qt_dlls)
    get_target_property(source ${target} IMPORTED_LOCATION_RELEASE)
    get_filename_component(name ${source} NAME)
    zembrel_copy_runtime(${source} ${bin}/${name})
endforeach()
foreach(entry IN LISTS zembrel_qt_plugins)
    get_filename_component(folder ${entry} DIRECTORY)
    get_filename_component(target ${entry} NAME)
    get_target_property(source ${target} IMPORTED_LOCATION_RELEASE)
    get_filename_component(name ${source} NAME)
    file(MAKE_DIRECTORY ${bin}/${folder})
    zembrel_copy_runtime(${source} ${bin}/${folder}/${name})
endforeach()
add_custom_target(zembrel_runtime ALL DEPENDS ${zembrel_runtime_outputs})
add_dependencies(zembrel zembrel_runtime)

# --- What the zip and the installer hold ---------------------------------------
install(TARGETS zembrel RUNTIME DESTINATION .)
set(zembrel_shipped_dlls ${zembrel_qt_dll_names} ${ZEMBREL_MINGW_DLLS})
list(TRANSFORM zembrel_shipped_dlls PREPEND ${bin}/)
install(FILES ${zembrel_shipped_dlls} DESTINATION .)
install(FILES ${bin}/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${bin}/styles/qwindowsvistastyle.dll DESTINATION styles)
install(DIRECTORY ${ZEMBREL_ASSET_DIR}/ DESTINATION assets)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME Zembrel.txt)
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION licenses RENAME password-list.md)
# Qt is used under the LGPL 3 (which builds on the GPL 3); Debian's record of
# qt6-base names its bundled libraries (zlib, libpng, libjpeg, PCRE2, HarfBuzz,
# FreeType) and their licences. MinGW's runtime comes under the GCC runtime
# library exception and winpthreads' own licence.
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION licenses RENAME LGPL-3.txt)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION licenses RENAME GPL-3.txt)
install(FILES /usr/share/doc/libqt6core6/copyright DESTINATION licenses RENAME Qt.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright
    DESTINATION licenses RENAME MinGW-GCC-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright
    DESTINATION licenses RENAME MinGW-w64.txt)

# --- CPack: zembrel-<version>-win64.zip and zembrel-<version>-win64.exe --------
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Zembrel)
set(CPACK_PACKAGE_VENDOR "The Zembrel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZEMBREL_WEBSITE}")
set(CPACK_PACKAGE_FILE_NAME zembrel-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zembrel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zembrel)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer for the 64-bit program: it runs wherever the program
# does, and under a Wine without 32-bit support. CPack has no setting for the
# target and splits makensis' arguments at spaces, so the directive rides on
# the line that CPack writes the compressor to.
set(CPACK_NSIS_COMPRESSOR "lzma\n  Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME Zembrel)
set(CPACK_NSIS_DISPLAY_NAME Zembrel)
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/generated/zembrel.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/generated/zembrel.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME zembrel.exe)
set(CPACK_NSIS_URL_INFO_ABOUT "${ZEMBREL_WEBSITE}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu shortcut starts the program in its asset folder: NSIS gives a
# shortcut the output folder of the moment as its working folder. CPack writes
# these into CPackConfig.cmake as they are and reads them back from there,
# hence the doubled backslashes and NSIS's single quotes.
set(CPACK_NSIS_CREATE_ICONS_EXTRA [[
  SetOutPath '$INSTDIR\\assets'
  CreateShortCut '$SMPROGRAMS\\$STARTMENU_FOLDER\\Zembrel.lnk' '$INSTDIR\\zembrel.exe'
  SetOutPath '$INSTDIR'
]])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [[
  Delete '$SMPROGRAMS\\$MUI_TEMP\\Zembrel.lnk'
]])
include(CPack)
