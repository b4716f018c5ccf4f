# The Debian package, made by `cpack` in the build folder from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zembrel)
set(CPACK_PACKAGE_VENDOR "The Zembrel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZEMBREL_WEBSITE}")
set(CPACK_STRIP_FILES ON)

# Debian packages live under /usr whatever prefix the build was configured for;
# with DESTDIR the install rules see that prefix, so the desktop entry's Path=
# names the folder the package really installs.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)

set(ZEMBREL_PACKAGE_MAINTAINER "Zembrel maintainers <maintainers@zembrel.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZEMBREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Type a short pre-password, pull the lever, and ten reels stop first on its
characters and then on random ones: the ten characters are a new password.
It checks the pre-password against about 1.27 million common passwords,
scores the result by character class, and copies it to the clipboard.")

# dpkg-shlibdeps finds the libraries the program links:
# libqt6gui6, which also ships Qt's X11 platform plugin (libqxcb.so), and
# libqt6multimedia6, which ships the sound back ends. What is loaded at run
# time it cannot see: the fonts the program opens by file name and the
# GStreamer elements the default sound back end builds its pipelines from.
# It is run on the program alone (packaging/shlibdeps.cmake), when cpack
# starts: CPack's own SHLIBDEPS option starts `file` once for each of the
# package's 1500 files to find the one program among them, minutes on a busy
# machine.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-lato, gstreamer1.0-plugins-base")
set(CPACK_ZEMBREL_PROGRAM ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/zembrel)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/shlibdeps.cmake)
# Without a sound server the program runs silently.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")

# The copyright file, changelog and manual page Debian's policy asks for.
if(NOT WIN32)
    include(${PROJECT_SOURCE_DIR}/packaging/debian.cmake)
endif()

include(CPack)
