# Every program of the game is made here, so that its main, its command line and its version
# are written once: the same game and console, and one host behind the host interface, given
# as the host's own sources, its libraries, or both.
#   mirval_add_game_program(<target> [SOURCES <host sources>...] [HOST <libraries>...])
function(mirval_add_game_program target)
  cmake_parse_arguments(PARSE_ARGV 1 program "" "" "SOURCES;HOST")
  add_executable(${target} ${PROJECT_SOURCE_DIR}/game/main.cpp
                 ${PROJECT_SOURCE_DIR}/game/arguments.cpp ${program_SOURCES})
  target_link_libraries(${target} PRIVATE mirval_game mirval_console ${program_HOST})
  target_compile_definitions(${target} PRIVATE MIRVAL_VERSION="${PROJECT_VERSION}")
endfunction()
