// The Windows console's key records as the game's key texts: a key with a character gives
// its code page 437 code, a key without one code 0 and its PC scan code.
//
// The codes are those the terminal and the window give for the same keys, so the game cannot
// tell them apart: Shift, Ctrl or Alt with a key without a character drops it, and Alt with
// a character drops it too (AltGr, which the console reports as Ctrl and Alt, types its
// character).
#include "platform/windows_console/console_keys.hpp"

#include <array>
#include <cstdint>

#include "platform/common/glyphs.hpp"
#include "platform/common/scan_codes.hpp"

namespace {

struct VirtualKey {
  WORD key;
  std::uint8_t scanCode;
};

// With Num Lock off the keypad's keys come as the arrows and the keys above them; its 5 is
// VK_CLEAR, which the PC gives nothing for.
constexpr std::array<VirtualKey, 21> noCharacter{{
    {VK_UP, scan::up},        {VK_DOWN, scan::down},     {VK_LEFT, scan::left},
    {VK_RIGHT, scan::right},  {VK_HOME, scan::home},     {VK_END, scan::end},
    {VK_PRIOR, scan::pageUp}, {VK_NEXT, scan::pageDown}, {VK_INSERT, scan::insert},
    {VK_DELETE, scan::del},   {VK_F1, scan::f1},         {VK_F2, scan::f1 + 1},
    {VK_F3, scan::f1 + 2},    {VK_F4, scan::f1 + 3},     {VK_F5, scan::f1 + 4},
    {VK_F6, scan::f1 + 5},    {VK_F7, scan::f1 + 6},     {VK_F8, scan::f1 + 7},
    {VK_F9, scan::f1 + 8},    {VK_F10, scan::f1 + 9},    {VK_F12, scan::f12},
}};

constexpr wchar_t ctrlBackslash = 0x1C;

RecordAnswer Nothing() { return {RecordMeans::nothing, {}}; }
RecordAnswer Key(std::string text) { return {RecordMeans::key, std::move(text)}; }

RecordAnswer Character(wchar_t character) {
  if (character < 0x80) return Key(std::string(1, static_cast<char>(character)));
  // A character outside the basic plane comes in two halves, neither of which code page
  // 437 has.
  const int code = CodeOfCharacter(static_cast<char32_t>(character));
  if (code < 0) return Nothing();
  return Key(std::string(1, static_cast<char>(code)));
}

}  // namespace

RecordAnswer KeyOfRecord(const KEY_EVENT_RECORD& key) {
  if (!key.bKeyDown) return Nothing();
  const DWORD state = key.dwControlKeyState;
  const bool shift = (state & SHIFT_PRESSED) != 0;
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  const wchar_t character = key.uChar.UnicodeChar;
  // The PC's break request: Ctrl with Break, or with the backslash, but not with Shift or Alt.
  const bool breakKey = key.wVirtualKeyCode == VK_CANCEL || key.wVirtualKeyCode == VK_OEM_5 ||
                        character == ctrlBackslash;
  if (breakKey && ctrl && !shift && !alt) return {RecordMeans::breakKey, {}};
  if (character == ctrlBackslash && !alt) return {RecordMeans::breakKey, {}};
  if (ctrl && !alt && (key.wVirtualKeyCode == VK_SPACE || key.wVirtualKeyCode == '2'))
    return Key(scan::KeyText(scan::ctrlAt));
  if (character != 0) return alt && !ctrl ? Nothing() : Character(character);
  if (shift || ctrl || alt) return Nothing();
  for (const VirtualKey& entry : noCharacter)
    if (entry.key == key.wVirtualKeyCode) return Key(scan::KeyText(entry.scanCode));
  return Nothing();
}
