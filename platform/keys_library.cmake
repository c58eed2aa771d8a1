# The pure pieces of the terminal platform, testable without a terminal: the key decoder and
# the code page 437 tables. Included by the platform and by the fuzz build.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH mirval_root)
add_library(mirval_keys STATIC
  ${CMAKE_CURRENT_LIST_DIR}/keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glyphs.cpp
)
target_include_directories(mirval_keys PUBLIC ${mirval_root})
