// The score the game shows once a round has ended, read from a row of the screen's text.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace bench {

// The number after "You scored" in a row; -1 when the row does not show it.
inline int ScoreInRow(const std::string& line) {
  constexpr std::string_view result = "You scored";
  const auto at = line.find(result);
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + result.size());
}

}  // namespace bench
