# What Debian's policy asks of every package besides the program itself: the
# copyright file and the changelog in the documentation folder, and a manual
# page for the program, the last two compressed. `cmake --install` puts them
# in the same places under its prefix.
find_program(GZIP gzip REQUIRED)

set(debian_dir ${CMAKE_BINARY_DIR}/packaging/debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${debian_dir}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${debian_dir}/changelog COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zembrel.1.in ${debian_dir}/zembrel.1 @ONLY)
# -9 as policy asks; -n keeps the name and time out of the file, so the same
# sources make the same package.
execute_process(COMMAND ${GZIP} -9nkf changelog zembrel.1
    WORKING_DIRECTORY ${debian_dir} COMMAND_ERROR_IS_FATAL ANY)

install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${debian_dir}/zembrel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
