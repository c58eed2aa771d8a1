# The window's place on the desktop: its menu entry, its icon (the ship's glyph) and its
# entry for software centres. Included by packaging.cmake; the package then needs SDL2.
if(MIRVAL_WINDOW)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/mirvaldoskenth.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/mirvaldoskenth.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/org.mirvaldoskenth.mirvaldoskenth.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsdl2-2.0-0 (>= 2.26)")
endif()
