// PC keyboard scan codes of the keys without a character code, as the keyboard BIOS reports
// them after code 0, and the character codes of the keys that give a control character.
#pragma once

#include <cstdint>
#include <string>

namespace scan {
constexpr std::uint8_t ctrlAt = 3;  // Ctrl-@ and Ctrl-Space: code 0, scan code 3
constexpr std::uint8_t f1 = 59;     // F1 to F10 run on to 68
constexpr std::uint8_t home = 71;
constexpr std::uint8_t up = 72;
constexpr std::uint8_t pageUp = 73;
constexpr std::uint8_t left = 75;
constexpr std::uint8_t right = 77;
constexpr std::uint8_t end = 79;
constexpr std::uint8_t down = 80;
constexpr std::uint8_t pageDown = 81;
constexpr std::uint8_t insert = 82;
constexpr std::uint8_t del = 83;
constexpr std::uint8_t f11 = 133;
constexpr std::uint8_t f12 = 134;

// The text of a key without a character code: code 0 and its scan code; empty for scan code
// 0, which no key has.
inline std::string KeyText(std::uint8_t scanCode) {
  if (scanCode == 0) return {};
  return {'\0', static_cast<char>(scanCode)};
}
}  // namespace scan

// The character codes of the PC's keys that give a control character, and of Ctrl with the
// brackets.
namespace control {
constexpr char enter = '\r';
constexpr char backspace = '\b';
constexpr char tab = '\t';
constexpr char escape = '\x1b';
constexpr char ctrlLeftBracket = 27;
constexpr char ctrlRightBracket = 29;
}  // namespace control
