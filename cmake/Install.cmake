# Installs formtweak as a Linux desktop program (cmake --install). The Debian package installs
# these same files through debian/rules.
include(GNUInstallDirs)

set(FORMTWEAK_DATA ${PROJECT_SOURCE_DIR}/data)
# Desktop entry and AppStream metadata are named after the program's AppStream id.
set(FORMTWEAK_APP_ID io.github.formtweak.formtweak)
install(TARGETS formtweak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Found beside the executable's folder (src/CMakeLists.txt gives the program the way there), it
# tells an installed program from one run in its build folder.
install(FILES ${FORMTWEAK_DATA}/installed DESTINATION ${FORMTWEAK_INSTALLED_MARKER_DIR})
install(FILES ${FORMTWEAK_DATA}/${FORMTWEAK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FORMTWEAK_DATA}/${FORMTWEAK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FORMTWEAK_DATA}/icons/formtweak.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48x48 128x128)
  install(FILES ${FORMTWEAK_DATA}/icons/${size}/formtweak.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

# The manual page carries the program's version and the keys of docs/keys.md.
include(${CMAKE_CURRENT_LIST_DIR}/ManualKeys.cmake)
set(FORMTWEAK_KEYS_DOCUMENT ${PROJECT_SOURCE_DIR}/docs/keys.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FORMTWEAK_KEYS_DOCUMENT})
formtweak_manual_keys(${FORMTWEAK_KEYS_DOCUMENT} FORMTWEAK_MANUAL_KEYS)
configure_file(${FORMTWEAK_DATA}/formtweak.1.in ${CMAKE_CURRENT_BINARY_DIR}/formtweak.1 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/formtweak.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
