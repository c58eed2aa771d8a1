# Installing the game where Debian's games live, and its Debian package.
set(MIRVAL_CONTACT "The Mirvaldoskenth developers <developers@mirvaldoskenth.org>")

# Manual pages and the changelog are installed compressed, as Debian does.
set(MANUAL_PAGE ${CMAKE_CURRENT_BINARY_DIR}/mirvaldoskenth.6.gz)
set(CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${MANUAL_PAGE}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/mirvaldoskenth.6 > ${MANUAL_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/mirvaldoskenth.6
  VERBATIM)
add_custom_command(
  OUTPUT ${CHANGELOG}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${MANUAL_PAGE} ${CHANGELOG})

# The newest changelog entry names the version being built.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^mirvaldoskenth \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not start with version ${PROJECT_VERSION}")
endif()

# The copyright file in Debian's machine-readable form, from the licence itself: its
# copyright line, then its text, each line indented and each empty line a lone dot.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${licence}")
set(MIRVAL_COPYRIGHT ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*\n\n(Permission )" "\\1" licence_text "${licence}")
string(REGEX REPLACE "\n$" "" licence_text "${licence_text}")
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text "${licence_text}")
set(MIRVAL_LICENSE_TEXT " ${licence_text}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright
               @ONLY)

install(TARGETS mirvaldoskenth RUNTIME DESTINATION ${MIRVAL_INSTALL_GAMESDIR})
if(MIRVAL_WINDOW)
  install(TARGETS mirvaldoskenth-window RUNTIME DESTINATION ${MIRVAL_INSTALL_WINDOWDIR})
endif()
install(FILES ${MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME mirvaldoskenth)
set(CPACK_PACKAGE_VENDOR "The Mirvaldoskenth developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "steer a ship past rising rocks in a 40x25 terminal or a window")
set(CPACK_PACKAGE_CONTACT ${MIRVAL_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libtinfo6")
# Each line of the long description within 80 columns, as Debian asks.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small action game for a terminal of 40 by 25 characters, or for a window of\n"
    "its own on the desktop with the PC's picture: the ship on row 12 dodges rocks\n"
    "that rise up the screen, and the game speeds up every 15 frames.")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
include(${CMAKE_CURRENT_LIST_DIR}/desktop.cmake)
include(CPack)
