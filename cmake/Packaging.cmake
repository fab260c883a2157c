# Installing and packaging. `cmake --install` puts the program and
# numerology-card in bin/ (see app/), and on a freedesktop system a desktop
# entry and the icon where the desktop finds them; CPack makes a .deb whose
# one library beyond the C and C++ runtimes is Debian's SDL2 runtime.
include(GNUInstallDirs)

add_subdirectory(packaging)

if(UNIX AND NOT APPLE)
  install(FILES packaging/numerology.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The icon generator writes the hicolor theme's layout: SIZExSIZE/apps/numerology.png.
  install(DIRECTORY ${NUMEROLOGY_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numerology)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Russian-language numerology calculator (Pythagoras' codes)")
set(CPACK_PACKAGE_DESCRIPTION
  "An interactive numerology calculator in a 640x480, 16-colour window, driven by the keyboard alone, "
  "with numerology-card, which writes a reading as text, JSON or PNG pictures.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Numerology calculator developers <numerology@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# dpkg-shlibdeps names the packages of the libraries the binaries link: SDL2's
# runtime, libsdl2-2.0-0, and the C and C++ runtimes that every Debian system has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
