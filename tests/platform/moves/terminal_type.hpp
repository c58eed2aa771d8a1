// A terminal type's description loaded from the terminfo database for as long as it is in
// scope: Format takes its padding rules from the loaded description.
#pragma once

#include "platform/moves/terminfo.hpp"

class TerminalType {
 public:
  explicit TerminalType(const char* name);
  ~TerminalType();
  TerminalType(const TerminalType&) = delete;
  TerminalType& operator=(const TerminalType&) = delete;

  bool loaded = false;
  Capabilities caps;  // in UTF-8
};
