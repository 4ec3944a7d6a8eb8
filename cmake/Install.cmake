# Installs formtweak as a Linux desktop program (cmake --install), and packs the same files as a
# Debian package (cpack -G DEB in the build folder).
include(GNUInstallDirs)

set(FORMTWEAK_DATA ${PROJECT_SOURCE_DIR}/data)
install(TARGETS formtweak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Found beside the executable's folder (src/CMakeLists.txt gives the program the way there), it
# tells an installed program from one run in its build folder.
install(FILES ${FORMTWEAK_DATA}/installed DESTINATION ${FORMTWEAK_INSTALLED_MARKER_DIR})
install(FILES ${FORMTWEAK_DATA}/formtweak.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FORMTWEAK_DATA}/io.github.formtweak.formtweak.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FORMTWEAK_DATA}/icons/formtweak.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48x48 128x128)
  install(FILES ${FORMTWEAK_DATA}/icons/${size}/formtweak.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME formtweak)
set(CPACK_PACKAGE_VENDOR "The formtweak developers")
set(CPACK_PACKAGE_CONTACT "The formtweak developers <formtweak@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Move, resize and restyle the controls of a window while it runs")
# One line of the package's description per line here, as Debian keeps them under 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "formtweak shows a main window with a set of ordinary controls and an editor\n"
       "that stays on top of it: pick a control, move and resize it with the mouse,\n"
       "its grab handles or the arrow buttons, change its font, and save the\n"
       "arrangement to a layout file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The libraries the executable links come from dpkg-shlibdeps; Qt's platform plugins and the
# fonts the program maps its fonts to are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-liberation2")
include(CPack)
