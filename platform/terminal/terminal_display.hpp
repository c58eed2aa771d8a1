// The game's screen on the terminal: centred, drawn from the console's cells, sending little
// more than what changed.
#pragma once

#include "console/layout.hpp"
#include "platform/notice/notice.hpp"
#include "platform/terminal/terminal.hpp"

// Everything drawn again, for a terminal of this size: at start, resize and resume.
void RepaintDisplay(TerminalSize size);
// What the notice offers while the terminal is too small for the game.
void OfferAtNotice(NoticeChoices choices);
// Forgets what the terminal shows, when it is given back.
void ForgetDisplay();
// The screen as the console presents it, kept for the next drawing.
void TakeModel(const Cells& cells);
// Draws the cells where the terminal differs from the model, in one write.
void ShowChanges();

// What the console's screen did, followed on the terminal: a clear when it saves bytes, a
// scroll of the region when the terminal has one, and a new background colour.
void ClearDisplayArea();
void ScrollDisplayArea();
void SetDisplayBackground(int colour);
