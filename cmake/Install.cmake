# The game installed like any Linux game, relocatable to any prefix: the program
# finds share/vethrim/assets from its own place.
include(GNUInstallDirs)

set(VETHRIM_APP_ID org.vethrim.Vethrim)
set(VETHRIM_DIST_DIR "${CMAKE_SOURCE_DIR}/dist")

install(TARGETS vethrim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${VETHRIM_ASSET_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/vethrim/assets
  PATTERN "README.md" EXCLUDE)
install(FILES "${VETHRIM_DIST_DIR}/${VETHRIM_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY "${VETHRIM_DIST_DIR}/icons/hicolor" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

configure_file("${VETHRIM_DIST_DIR}/${VETHRIM_APP_ID}.metainfo.xml"
  "${CMAKE_BINARY_DIR}/dist/${VETHRIM_APP_ID}.metainfo.xml" @ONLY)
configure_file("${VETHRIM_DIST_DIR}/vethrim.6" "${CMAKE_BINARY_DIR}/dist/vethrim.6" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/dist/${VETHRIM_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${CMAKE_BINARY_DIR}/dist/vethrim.6" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
