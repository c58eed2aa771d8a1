// The terminal's description from the terminfo database, by capability name, and the
// capabilities the game draws with, read from it.
#pragma once

#include <string>

// The strings with parameters go out through Format; the others are ready to send.
struct Capabilities {
  std::string cup, csr, indn, ind;
  std::string cuu, cuu1, cud, cud1, cuf, cuf1, cub, cub1, hpa, vpa, cr;
  std::string clear, sgr0, setaf, setab;
  bool bce = false;
  int colours = 0;  // 0 when the game keeps the terminal's own colours
  bool utf8 = false;
};

struct TerminalSize {
  int rows;
  int columns;
};

// Loads the description of $TERM; false, with the reason, when there is none.
bool LoadTerminfo(int fd, std::string& why);
std::string TerminfoString(const char* name);  // empty when absent
int TerminfoNumber(const char* name);          // -1 when absent
bool TerminfoFlag(const char* name);
// A parameterised string with its numbers filled in and its padding dealt with by terminfo's
// own rules: dropped on a terminal with flow control, sent as pad characters where needed.
// Never the "$<...>" markup itself.
std::string TerminfoFormat(const std::string& capability, int first, int second);
// A capability with its numbers filled in and its padding dealt with; empty when absent.
std::string Format(const std::string& capability, int first = 0, int second = 0);

// The capabilities the game draws with, from the loaded description, colours as it has them.
// The strings without parameters come with their padding already dealt with.
Capabilities ReadCapabilities();
