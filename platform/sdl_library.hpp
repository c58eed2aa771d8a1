// SDL2, loaded when the window is opened rather than at every start of the game.
#pragma once

#include <string>

// False, with why, when SDL2 cannot be loaded.
bool LoadSdl(std::string& why);
