// The terminal's description from the terminfo database, by capability name.
#pragma once

#include <string>

#include "platform/terminal/terminal.hpp"

// Loads the description of $TERM; false, with the reason, when there is none.
bool LoadTerminfo(int fd, std::string& why);
std::string TerminfoString(const char* name);  // empty when absent
int TerminfoNumber(const char* name);          // -1 when absent
bool TerminfoFlag(const char* name);
// A parameterised string with its numbers filled in and its padding dealt with by terminfo's
// own rules: dropped on a terminal with flow control, sent as pad characters where needed.
// Never the "$<...>" markup itself.
std::string TerminfoFormat(const std::string& capability, int first, int second);
// The capabilities the game draws with, from the loaded description, colours as it has them.
// The strings without parameters come with their padding already dealt with.
Capabilities ReadCapabilities();
