// The console's key records as the game's keys: the same codes the terminal and the window
// give, the break key in each of its forms, and the records that are no key.
#include "platform/windows_console/console_keys.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds console key records by hand, passes them to KeyOfRecord and checks what comes back. A
// table pairs each press with the expected meaning and key text, from plain characters through
// two-byte extended keys to the break key and presses that mean nothing. A separate test covers
// the release of a key, since the helper behind the table makes key-down records only.
constexpr DWORD ctrl = LEFT_CTRL_PRESSED;
constexpr DWORD alt = LEFT_ALT_PRESSED;
constexpr DWORD shift = SHIFT_PRESSED;

// Starts from a zeroed record, so fields not set here, such as the scan code, are 0. Without a
// state argument the record has no modifier held.
KEY_EVENT_RECORD Press(WORD virtualKey, wchar_t character, DWORD state = 0) {
  KEY_EVENT_RECORD key{};
  key.bKeyDown = TRUE;
  key.wRepeatCount = 1;
  key.wVirtualKeyCode = virtualKey;
  key.uChar.UnicodeChar = character;
  key.dwControlKeyState = state;
  return key;
}

// The text is a std::string because extended keys start with a zero byte: the up arrow is built
// with an explicit length of 2, where a plain literal would end at once and compare as empty. Rows
// that give no key expect empty text.
struct Case {
  const char* what;
  KEY_EVENT_RECORD key;
  RecordMeans means;
  std::string text;
};

TEST(ConsoleKeys, GiveTheGamesCodes) {
  const Case cases[] = {
      {"letter", Press('N', L'n'), RecordMeans::key, "n"},
      {"digit", Press('6', L'6'), RecordMeans::key, "6"},
      {"keypad digit", Press(VK_NUMPAD4, L'4'), RecordMeans::key, "4"},
      {"Enter", Press(VK_RETURN, L'\r'), RecordMeans::key, "\r"},
      {"Escape", Press(VK_ESCAPE, L'\x1b'), RecordMeans::key, "\x1b"},
      {"Ctrl-C is a key", Press('C', L'\x03', ctrl), RecordMeans::key, "\x03"},
      {"code page 437 letter", Press(0, L'\u00e9'), RecordMeans::key, "\x82"},
      {"no code page 437 character", Press(0, L'\u20ac'), RecordMeans::nothing, ""},
      {"AltGr types its character", Press('Q', L'@', ctrl | RIGHT_ALT_PRESSED), RecordMeans::key,
       "@"},
      {"Alt with a letter", Press('N', L'n', alt), RecordMeans::nothing, ""},
      {"up arrow", Press(VK_UP, 0), RecordMeans::key, std::string("\0H", 2)},
      {"keypad 8, Num Lock off", Press(VK_UP, 0), RecordMeans::key, std::string("\0H", 2)},
      {"F1", Press(VK_F1, 0), RecordMeans::key, std::string("\0;", 2)},
      {"F12", Press(VK_F12, 0), RecordMeans::key, std::string("\0\x86", 2)},
      {"Shift with an arrow", Press(VK_LEFT, 0, shift), RecordMeans::nothing, ""},
      {"keypad 5, Num Lock off", Press(VK_CLEAR, 0), RecordMeans::nothing, ""},
      {"Ctrl-Space", Press(VK_SPACE, L' ', ctrl), RecordMeans::key, std::string("\0\x03", 2)},
      {"Shift alone", Press(VK_SHIFT, 0, shift), RecordMeans::nothing, ""},
      {"Ctrl+Break", Press(VK_CANCEL, 0, ctrl), RecordMeans::breakKey, ""},
      {"Ctrl+\\", Press(VK_OEM_5, L'\x1c', ctrl), RecordMeans::breakKey, ""},
      {"Ctrl+\\ from a terminal", Press(0, L'\x1c'), RecordMeans::breakKey, ""},
      {"Ctrl+Alt+\\ is no break", Press(VK_OEM_5, 0, ctrl | alt), RecordMeans::nothing, ""},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every failing row, each named
  // by its description.
  for (const Case& c : cases) {
    const RecordAnswer answer = KeyOfRecord(c.key);
    EXPECT_EQ(answer.means, c.means) << c.what;
    EXPECT_EQ(answer.key, c.text) << c.what;
  }
}

TEST(ConsoleKeys, AReleaseIsNoKey) {
  KEY_EVENT_RECORD key = Press('N', L'n');
  // The same record with the key down gives "n" in the table, so the flag alone makes the
  // difference here.
  key.bKeyDown = FALSE;
  EXPECT_EQ(KeyOfRecord(key).means, RecordMeans::nothing);
}

}  // namespace
