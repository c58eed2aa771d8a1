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
  if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's sources (googletest) are needed for the tests")
  endif()
  # GoogleTest from Debian's sources, cross-built like the tests.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
  enable_testing()
  add_subdirectory(harness/scripted)
  add_subdirectory(tests)
endif()
