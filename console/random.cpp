// The random sequence that places the rocks: the same in every run of the game.
#include "console/random.hpp"

#include <cstdint>

namespace {
constexpr std::uint32_t startState = 0xFFFFFFFF;
constexpr std::uint32_t multiplier = 0x08088405;
constexpr std::uint32_t increment = 1;

std::uint32_t state = startState;
}  // namespace

void SeedRandom() { state = startState; }

double RandomUnit() {
  state = state * multiplier + increment;  // modulo 2^32 by unsigned wrap-around
  return static_cast<double>(state >> 1) / 2147483648.0;
}
