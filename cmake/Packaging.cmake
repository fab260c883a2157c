# Installing and packaging. `cmake --install` puts the program and
# numerology-card in bin/ (see app/), and on a freedesktop system a desktop
# entry and the icon where the desktop finds them; CPack makes a .deb whose
# one library beyond the C and C++ runtimes is Debian's SDL2 runtime.
include(GNUInstallDirs)

add_subdirectory(packaging)

if(UNIX AND NOT APPLE)
  install(FILES packaging/numerology.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/example.numerology.Calculator.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The icon generator writes the hicolor theme's layout: SIZExSIZE/apps/numerology.png.
  install(DIRECTORY ${NUMEROLOGY_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${NUMEROLOGY_MAN_DIR}/numerology.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${NUMEROLOGY_MAN_DIR}/numerology-card.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES packaging/copyright ${NUMEROLOGY_MAN_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/numerology)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numerology)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Russian-language numerology calculator")
# CPack puts the summary on the Description line and indents these lines
# below it; dpkg wants them below 80 columns, and an empty one as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "An interactive numerology calculator on a 640x480, 16-colour screen, driven
by the keyboard alone: from a name and a birth date it works out the birth
number, the nine-digit energy code, the incarnation number and the
seven-digit life code, draws a life-calendar graph and shows the balance of
will, soul and mind. It runs in a window, or in a text terminal when there is
no display.

numerology-card writes a reading as text, JSON or PNG pictures.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "Numerology Calculator maintainers <maintainers@numerology.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://numerology.example/)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# dpkg-shlibdeps names the packages of the libraries the binaries link: SDL2's
# runtime, libsdl2-2.0-0, Xlib's, libx11-6, and the C and C++ runtimes that
# every Debian system has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's times: see the file.
find_package(Git QUIET)
configure_file(cmake/cpack_project_config.cmake.in ${PROJECT_BINARY_DIR}/cpack_project_config.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_project_config.cmake)
include(CPack)
