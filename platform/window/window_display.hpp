// The window and its picture, for the window's input and for the tests that read it back.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_video.h>

#include <string>

#include "console/layout.hpp"

// Opens the window on the desktop; false, with the reason told on standard error, when
// there is none to be had.
bool OpenWindow();
// Closes the window. Does nothing when it is not open.
void CloseWindow();
// The window draws its picture from the cells alone; the background colours its bars.
void SetWindowBackground(int colour);
void PresentInWindow(const Cells& cells);
// Closes the window and writes the line on standard error.
void WriteWindowReport(const std::string& line);
#include <vector>

// Starts SDL's video on the desktop's display; false, with why, when there is none to open.
bool StartVideo(std::string& why);
// Once the window is open: a display that goes away ends the game by the hang-up signal.
void WatchConnection();
// The event telling that another client destroyed the window.
bool WindowDestroyed(const SDL_Event& event);

// The open window; null when it is closed.
SDL_Window* GameWindow();
// The window must be drawn again: resized, uncovered, or the background changed.
void MarkStale();
// Brings the window up to the picture in one present, of the cells that changed; none when
// the window shows it already.
void ShowWindowChanges();
void ToggleFullScreen();
// Once the window is open: a window of direct colour shows each colour as exactly as its
// pixels allow.
void MakeColoursExact();
// Puts these parts of a 32-bit canvas of the window's size on a window for which SDL makes no
// surface (an X display of 8 bits); false when the window is on no X display.
bool PutOnColourMappedWindow(SDL_Surface* canvas, const std::vector<SDL_Rect>& parts);
// The display server's connection, to wait on; -1 when the video driver has none.
int DisplayConnection();
