# What `cmake --install` puts where: the program, the asset folder it runs in,
# and the files that make it a desktop application. The Debian package is made
# from the same rules (Packaging.cmake).
include(GNUInstallDirs)
# The documentation folder is named after the package, not the project as
# GNUInstallDirs names it, unless the build was told otherwise.
if(NOT "$CACHE{CMAKE_INSTALL_DOCDIR}")
    set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/zembrel)
endif()

set(ZEMBREL_APP_ID org.zembrel.Zembrel)
# The date of PROJECT_VERSION's release, for the metainfo; they change together.
set(ZEMBREL_RELEASE_DATE 2026-12-16)
set(ZEMBREL_ASSET_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/zembrel/assets)

set(packaging_source_dir ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_binary_dir ${CMAKE_BINARY_DIR}/packaging)
set(desktop_template ${packaging_source_dir}/${ZEMBREL_APP_ID}.desktop.in)
set(desktop_entry ${packaging_binary_dir}/${ZEMBREL_APP_ID}.desktop)
set(metainfo ${packaging_binary_dir}/${ZEMBREL_APP_ID}.metainfo.xml)

# The program links system libraries only; the $ORIGIN run path that
# qt_standard_project_setup() asks for would have no room in the binary.
set_target_properties(zembrel PROPERTIES INSTALL_RPATH "")
install(TARGETS zembrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ZEMBREL_ASSET_DIR}/ DESTINATION ${ZEMBREL_ASSET_INSTALL_DIR})

# The entry for the configured prefix, which the validation test reads.
set(ZEMBREL_INSTALLED_ASSET_DIR ${CMAKE_INSTALL_FULL_DATADIR}/zembrel/assets)
configure_file(${desktop_template} ${desktop_entry} @ONLY)
# AppStream 1.0 (Debian 13) names the developer in a <developer> block and
# calls <developer_name> deprecated; AppStream 0.16 (Debian 12) knows only the
# latter. The metainfo takes the form of the AppStream it is built with.
find_program(APPSTREAMCLI appstreamcli)
set(ZEMBREL_METAINFO_DEVELOPER "<developer_name>The Zembrel developers</developer_name>")
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version)
    string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" appstream_version "${appstream_version}")
    if(appstream_version VERSION_GREATER_EQUAL 1.0)
        set(ZEMBREL_METAINFO_DEVELOPER
            "<developer id=\"org.zembrel\">\n    <name>The Zembrel developers</name>\n  </developer>")
    endif()
endif()
configure_file(${packaging_source_dir}/${ZEMBREL_APP_ID}.metainfo.xml.in ${metainfo} @ONLY)

# Path= must name the asset folder where it really lands, and
# `cmake --install --prefix` and CPack choose the prefix only at install time,
# so the installed entry is configured again then.
install(CODE "
    set(ZEMBREL_APP_ID ${ZEMBREL_APP_ID})
    cmake_path(APPEND CMAKE_INSTALL_PREFIX [[${ZEMBREL_ASSET_INSTALL_DIR}]]
        OUTPUT_VARIABLE ZEMBREL_INSTALLED_ASSET_DIR)
    configure_file([[${desktop_template}]]
        [[${packaging_binary_dir}/installed/${ZEMBREL_APP_ID}.desktop]] @ONLY)
")
install(FILES ${packaging_binary_dir}/installed/${ZEMBREL_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/generated/layout/icon32.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${ZEMBREL_APP_ID}.png)
install(FILES ${CMAKE_BINARY_DIR}/generated/zembrel.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ZEMBREL_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME password-list.md)

if(ZEMBREL_BUILD_TESTS)
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
    find_program(APPSTREAMCLI appstreamcli REQUIRED)
    add_test(NAME desktop_entry_valid COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop_entry})
    add_test(NAME metainfo_valid
        COMMAND ${APPSTREAMCLI} validate --no-net --strict --explain ${metainfo})
    set_tests_properties(desktop_entry_valid metainfo_valid PROPERTIES LABELS install)

    # Builds the .deb once; then one test unpacks it with dpkg -x and starts
    # the unpacked program in its own Xvfb, through the end-to-end tests'
    # session helper, and another has lintian look it over.
    find_program(DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)
    find_program(XVFB Xvfb REQUIRED)
    find_program(LINTIAN lintian REQUIRED)
    set(check_package /usr/bin/python3 ${packaging_source_dir}/check_package.py)
    set(package_scratch ${CMAKE_BINARY_DIR}/package-test)
    add_test(NAME package_build
        COMMAND ${check_package} build ${CMAKE_CPACK_COMMAND}
                ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${package_scratch})
    add_test(NAME package_deb
        COMMAND ${check_package} contents ${package_scratch} ${ZEMBREL_ASSET_DIR}
                ${PROJECT_VERSION} ${ZEMBREL_APP_ID})
    add_test(NAME package_lintian COMMAND ${check_package} lintian ${package_scratch})
    # xz-compressing the package takes a minute or more on a busy machine.
    set_tests_properties(package_build PROPERTIES FIXTURES_SETUP deb_package TIMEOUT 300)
    set_tests_properties(package_deb package_lintian PROPERTIES
        FIXTURES_REQUIRED deb_package TIMEOUT 180)
    set_tests_properties(package_build package_deb package_lintian PROPERTIES LABELS package
        ENVIRONMENT "PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/e2e;PYTHONDONTWRITEBYTECODE=1")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)
