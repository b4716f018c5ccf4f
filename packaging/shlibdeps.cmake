# Read by cpack as it starts: the Debian package depends on the libraries the
# program links, as dpkg-shlibdeps finds them from the program in the build
# folder (the packaged copy is the same file, stripped).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)
# dpkg-shlibdeps reads debian/control in the folder it runs in; an empty one will do.
set(work ${CPACK_PACKAGE_DIRECTORY}/shlibdeps)
file(WRITE ${work}/debian/control "")
execute_process(COMMAND ${DPKG_SHLIBDEPS} -O ${CPACK_ZEMBREL_PROGRAM}
    WORKING_DIRECTORY ${work}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE problem
    RESULT_VARIABLE failed)
if(failed OR NOT found MATCHES "^shlibs:Depends=(.+)$")
    message(FATAL_ERROR "dpkg-shlibdeps found no libraries for ${CPACK_ZEMBREL_PROGRAM}: ${problem}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
