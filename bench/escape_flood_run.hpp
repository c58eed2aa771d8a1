// The real game while the terminal sends a lone Escape every 15 ms, as a stuck key or a
// line that drops the rest of its sequences would: what its CPU costs meanwhile.
#pragma once

#include <string>

namespace bench {

struct EscapeFloodRecord {
  double seconds = 0;    // how long the flood was watched
  int escapes = 0;       // how many were sent meanwhile
  long long cpuNs = -1;  // the CPU the game used meanwhile
  std::string failure;   // why it could not be measured; empty when it was
};

EscapeFloodRecord FloodWithEscapes(const std::string& term);

}  // namespace bench
