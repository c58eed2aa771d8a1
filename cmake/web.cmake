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

if(MIRVAL_TESTS)
  include(cmake/source_googletest.cmake)
endif()
