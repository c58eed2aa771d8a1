// The terminal's description from the terminfo database, by capability name.
#include "platform/terminfo.hpp"

#include <curses.h>
#include <term.h>

#include <cstdint>
#include <cstdlib>

bool LoadTerminfo(int fd, std::string& why) {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    why = "TERM is not set";
    return false;
  }
  int status = 0;
  if (setupterm(type, fd, &status) != OK) {
    why = status == 0 ? std::string("unknown terminal type '") + type + "'"
                      : std::string("no terminfo database found for '") + type + "'";
    return false;
  }
  return true;
}

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  // (char*)-1 is terminfo's answer for a name that is not a string capability.
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return {};
  return value;
}

int TerminfoNumber(const char* name) { return tigetnum(name); }

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

std::string TerminfoFormat(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), first, second);
  return filled == nullptr ? std::string() : std::string(filled);
}
