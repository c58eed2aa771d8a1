// The growth record: the size the game asked a too-small terminal to grow to, and the size
// that the restore gives back at the end.
#pragma once

#include <string>

#include "platform/moves/terminfo.hpp"

// The dtterm window operation that asks the terminal for this size; the terminals that do
// not know it ignore it.
std::string SizeRequest(TerminalSize size);

// The request made a terminal of the found size grow to this one.
void RecordGrowth(TerminalSize found, TerminalSize grown);
// The request for the wanted size had no answer in time: a late answer may still come.
void RecordUnansweredRequest(TerminalSize found, TerminalSize wanted);

// The bytes that give a terminal the game grew its own size back; empty when the game did
// not grow it, when the player has resized it since, or when it has gone. A late answer whose
// resize has not been noted yet counts first.
std::string SizeBack(TerminalSize now);

// The terminal has a new size: the late answer to the game's size request when it is the size
// asked for, the player's own resize when it is another; a signal that leaves the rows and
// columns as they were found is neither.
void NoteResize(TerminalSize now);

// Nothing is left to give back: the terminal hung up, or has its size back.
void ForgetGrowth();
