// The display server's connection behind the window: opening the display, watching it, and
// the connection to wait on.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <string>

// Starts SDL's video on the desktop's display; false, with why, when there is none to open.
bool StartVideo(std::string& why);
// Once the window is open: a display that goes away ends the game by the hang-up signal.
void WatchConnection(SDL_Window* window);
// The event telling that another client destroyed the window.
bool WindowDestroyed(const SDL_Event& event);
// The display server's connection, to wait on; -1 when the video driver has none.
int DisplayConnection(SDL_Window* window);
