// The console's picture, cell by cell: the game's screen, or the notice of a console too
// small for it, as the character cells WriteConsoleOutputW takes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "console/layout.hpp"

// The game's 40x25 cells: each code as its Unicode character, white on the background.
std::vector<CHAR_INFO> GameCells(const Cells& cells, int background);

// A whole console of the given size filled with rows of text (code page 437 codes), each
// row from its left; white on black.
std::vector<CHAR_INFO> TextCells(const std::vector<std::string>& rows, int columns, int height);
