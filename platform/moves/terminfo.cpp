// The terminal's description from the terminfo database, by capability name.
#include "platform/moves/terminfo.hpp"

#include <curses.h>
#include <term.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// tputs hands its bytes to a function one by one: they are gathered here.
std::string* gathered = nullptr;

// The callback tputs takes has no parameter for a destination, so TerminfoFormat sets gathered to
// its own string first; it must not be null here.
int Gather(int byte) {
  gathered->push_back(static_cast<char>(byte));
  return byte;
}

}  // namespace

// Must succeed before the lookups below are used, as they read the description setupterm makes
// current. why is written only on failure.
bool LoadTerminfo(int fd, std::string& why) {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    why = "TERM is not set";
    return false;
  }
  // With a status to fill in, setupterm returns its error; given a null pointer it would print a
  // message and end the process.
  int status = 0;
  // Terminfo refuses a printing terminal's type (status 1), which exists all the same.
  if (setupterm(type, fd, &status) != OK) {
    why = status == 1   ? std::string("terminal type '") + type + "' cannot place the cursor"
          : status == 0 ? std::string("unknown terminal type '") + type + "'"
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

// tigetflag gives -1 for a name that is not a boolean capability, so a plain test for non-zero
// would take that as set.
bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

// With the common xterm cup, "\E[%i%p1%d;%p2%dH", 4 and 9 give "\E[5;10H": %i turns counts from 0
// into counts from 1. A string that uses fewer parameters ignores the rest.
std::string TerminfoFormat(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), first, second);
  if (filled == nullptr) return {};
  std::string bytes;
  gathered = &bytes;
  // The 1 is the number of lines affected, by which proportional padding is multiplied.
  tputs(filled, 1, Gather);
  gathered = nullptr;
  return bytes;
}

std::string Format(const std::string& capability, int first, int second) {
  return TerminfoFormat(capability, first, second);
}

// An absent string stays empty, which the movement code tests before using it. utf8 is left false.
Capabilities ReadCapabilities() {
  Capabilities caps;
  // Kept unexpanded, since their numbers are known only at each Format call.
  for (auto [field, name] : {std::pair{&caps.cup, "cup"},
                             {&caps.csr, "csr"},
                             {&caps.indn, "indn"},
                             {&caps.cuu, "cuu"},
                             {&caps.cud, "cud"},
                             {&caps.cuf, "cuf"},
                             {&caps.cub, "cub"},
                             {&caps.hpa, "hpa"},
                             {&caps.vpa, "vpa"},
                             {&caps.setaf, "setaf"},
                             {&caps.setab, "setab"}})
    *field = TerminfoString(name);
  for (auto [field, name] : {std::pair{&caps.ind, "ind"},
                             {&caps.cuu1, "cuu1"},
                             {&caps.cud1, "cud1"},
                             {&caps.cuf1, "cuf1"},
                             {&caps.cub1, "cub1"},
                             {&caps.cr, "cr"},
                             {&caps.clear, "clear"},
                             {&caps.sgr0, "sgr0"}})
    *field = TerminfoFormat(TerminfoString(name), 0, 0);
  caps.bce = TerminfoFlag("bce");
  // Colour needs both foreground and background strings; with either absent, colours is 0.
  const bool colour = !caps.setaf.empty() && !caps.setab.empty();
  caps.colours = colour ? TerminfoNumber("colors") : 0;
  return caps;
}
