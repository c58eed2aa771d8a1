// The terminal's description from the terminfo database, by capability name.
#pragma once

#include <string>

// Loads the description of $TERM; false, with the reason, when there is none.
bool LoadTerminfo(int fd, std::string& why);
std::string TerminfoString(const char* name);  // empty when absent
int TerminfoNumber(const char* name);          // -1 when absent
bool TerminfoFlag(const char* name);
// A parameterised string with its numbers filled in.
std::string TerminfoFormat(const std::string& capability, int first, int second);
