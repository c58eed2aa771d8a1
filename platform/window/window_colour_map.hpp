// The window's colours on X displays of fewer than 24 bits.
#pragma once

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_video.h>

#include <vector>

// Once the window is open: a window of direct colour shows each colour as exactly as its
// pixels allow.
void MakeColoursExact(SDL_Window* window);
// Puts these parts of a 32-bit canvas of the window's size on a window for which SDL makes no
// surface (an X display of 8 bits); false when the window is on no X display.
bool PutOnColourMappedWindow(SDL_Window* window, SDL_Surface* canvas,
                             const std::vector<SDL_Rect>& parts);
