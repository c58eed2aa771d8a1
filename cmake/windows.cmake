# The game in the Windows console, cross-built with mingw-w64: one static program that needs
# only Windows' own libraries, shipped as a zip.
#
# Without errno, the compiler computes sqrt and its kin inline, so the processor's flags
# tell the real-number checks of every failure: a C runtime's sqrt may clear the invalid
# operation flag (wine's does), and the first failure would go unreported.
add_compile_options(-fno-math-errno)
add_link_options(-static)

add_subdirectory(console)
add_subdirectory(game)
add_subdirectory(platform)
mirval_add_game_program(mirvaldoskenth HOST mirval_windows_console)

install(TARGETS mirvaldoskenth RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
set(CPACK_PACKAGE_NAME mirvaldoskenth)
set(CPACK_PACKAGE_VENDOR "The Mirvaldoskenth developers")
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)

if(MIRVAL_TESTS)
  include(cmake/source_googletest.cmake)
endif()
