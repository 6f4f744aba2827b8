# What `cmake --install` puts where: the program in bin, its content in share/skirmish (where
# content/ContentPaths looks beside an installed executable), and the desktop entry, icons and
# AppStream metainfo where desktops and software centres find them. scripts/package makes a
# .deb of the same tree with CPack.
include(GNUInstallDirs)

# The same identifier as engine/platform/Application.h's kApplicationIdentifier.
set(SKIRMISH_APP_ID "com.quillmarsh.skirmish")
set(content_root ${CMAKE_INSTALL_DATADIR}/skirmish)

install(TARGETS skirmish RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/data/ DESTINATION ${content_root}/data)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/maps/ DESTINATION ${content_root}/maps)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/sounds/ogg/ DESTINATION ${content_root}/sounds
        FILES_MATCHING PATTERN "*.ogg")
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/navmesh/ DESTINATION ${content_root}/navmesh)
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/surfaces/ DESTINATION ${content_root}/surfaces)

configure_file(${CMAKE_SOURCE_DIR}/packaging/skirmish.desktop.in
               ${CMAKE_BINARY_DIR}/packaging/${SKIRMISH_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/skirmish.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${SKIRMISH_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SKIRMISH_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SKIRMISH_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are painted by the game's own icon code at build time.
set(icon_theme ${CMAKE_BINARY_DIR}/packaging/icons/hicolor)
add_custom_command(
  OUTPUT ${icon_theme}/512x512/apps/${SKIRMISH_APP_ID}.png
  COMMAND app-icons ${icon_theme} ${SKIRMISH_APP_ID}
  DEPENDS app-icons
  COMMENT "Painting the application's icons"
  VERBATIM)
add_custom_target(app_icons ALL DEPENDS ${icon_theme}/512x512/apps/${SKIRMISH_APP_ID}.png)
install(DIRECTORY ${icon_theme} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The Debian package: its dependencies are read off the program's shared libraries
# (dpkg-shlibdeps), plus what it opens at run time rather than links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skirmish)
set(CPACK_PACKAGE_VENDOR "Quillmarsh Studio")
set(CPACK_PACKAGE_CONTACT "Quillmarsh Studio <games@quillmarsh.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person shooter of career missions and team deathmatches")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font and the GL drivers are opened by path or by SDL at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libegl1")
include(CPack)
