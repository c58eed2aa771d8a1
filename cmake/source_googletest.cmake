# The tests of a build for another machine (the browser's WebAssembly, Windows): GoogleTest
# from Debian's sources, compiled like the tests themselves, since no GoogleTest is installed
# for that machine.
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources (googletest) are needed for the tests")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
enable_testing()
add_subdirectory(harness/scripted)
add_subdirectory(tests)
