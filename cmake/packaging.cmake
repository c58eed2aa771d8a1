# Installing the game where games live, and its Debian package.
include(GNUInstallDirs)

# Manual pages are installed compressed, as Debian does.
set(MANUAL_PAGE ${CMAKE_CURRENT_BINARY_DIR}/mirvaldoskenth.6.gz)
add_custom_command(
  OUTPUT ${MANUAL_PAGE}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/mirvaldoskenth.6 > ${MANUAL_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/mirvaldoskenth.6
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${MANUAL_PAGE})

install(TARGETS mirvaldoskenth RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME mirvaldoskenth)
set(CPACK_PACKAGE_VENDOR "The Mirvaldoskenth developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "steer a ship past rising rocks in a 40x25 terminal")
set(CPACK_PACKAGE_CONTACT "The Mirvaldoskenth developers <mirvaldoskenth@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libtinfo6")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small action game for a 40 by 25 character terminal screen: the ship on row 12\n dodges rocks that rise up the screen; the game speeds up every 15 frames.")
include(CPack)
