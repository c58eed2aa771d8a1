// The scripted platform for in-process tests: a tick clock that only the waits advance,
// keys that arrive at given ticks, and break requests at given ticks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fake {

constexpr std::int32_t ticksPerDay = 1573043;  // ticks 0 to 1573042, then midnight

// A fresh platform: the clock at startTick, no keys, no break request, the display closed.
void Reset(std::int32_t startTick = 1000);

// Keys (their texts) that arrive at a tick; by default the current one.
void TypeKeys(const std::vector<std::string>& keys, std::int32_t atTick = -1);
// A break request made at a tick; by default the current one.
void RequestBreak(std::int32_t atTick = -1);
// Whether the terminal can show the game.
void RefuseDisplay();

std::int32_t Now();
bool DisplayOpen();
// Keys that arrived and were not taken, in order.
std::vector<std::string> WaitingKeys();
// The report written on the restored terminal, if any.
std::string Report();
// How many scrolls the display was told about.
int Scrolls();

// The text of a key without a character code: code 0 and its scan code.
std::string ScanKey(std::uint8_t scanCode);

}  // namespace fake
