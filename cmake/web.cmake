# The browser's build, with Emscripten's toolchain: the game as a static site on the page's
# platform, and the in-process game tests as WebAssembly run under Node.
#
# Debian's Emscripten runs its JavaScript tools with Node, which finds their modules
# (acorn) among Debian's own.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_subdirectory(console)
add_subdirectory(game)
add_subdirectory(platform/common)
add_subdirectory(platform/keys)
add_subdirectory(platform/window_parts)
add_subdirectory(platform/browser)

if(MIRVAL_TESTS AND NOT EXISTS /usr/src/googletest/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources (googletest) are needed for the tests")
endif()
if(MIRVAL_TESTS)
  # GoogleTest from Debian's sources, compiled for WebAssembly like the tests.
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
