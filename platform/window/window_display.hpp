// The window and its picture, for the window's input and for the tests that read it back.
#pragma once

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
// The open window; null when it is closed.
SDL_Window* GameWindow();
// The window must be drawn again: resized, uncovered, or the background changed.
void MarkStale();
// Brings the window up to the picture in one present, of the cells that changed; none when
// the window shows it already.
void ShowWindowChanges();
void ToggleFullScreen();
