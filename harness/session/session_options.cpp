// How a session runs its program: the game it runs unless told another.
#include "harness/session/session_options.hpp"

namespace session {

std::string GamePath() { return MIRVAL_GAME_PATH; }

}  // namespace session
