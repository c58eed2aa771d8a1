// The in-memory terminal: feeding it output, reading back cells, colours and modes.
#include "harness/session/vterm_screen.hpp"

#include <array>
#include <cstdint>

namespace session {
namespace {

// libvterm tells mode changes only through its hook; this one just records them.
int RecordMode(VTermProp prop, VTermValue* value, void* user) {
  // user is the modes pointer that OpenScreen registered with the hooks.
  auto& modes = *static_cast<TermModes*>(user);
  if (prop == VTERM_PROP_ALTSCREEN) {
    modes.altScreen = value->boolean != 0;
    // Once true it stays true, so a test can tell that the program used the alternate screen even
    // after it has left it.
    modes.altScreenEver = modes.altScreenEver || modes.altScreen;
  } else if (prop == VTERM_PROP_CURSORVISIBLE) {
    modes.cursorVisible = value->boolean != 0;
    modes.cursorHiddenEver = modes.cursorHiddenEver || !modes.cursorVisible;
  }
  // Nonzero accepts the change; libvterm keeps a new property value only then.
  return 1;
}

// libvterm keeps a pointer to this table for the screen's lifetime.
const VTermScreenCallbacks modeHooks = {
    nullptr, nullptr, nullptr, RecordMode, nullptr, nullptr, nullptr, nullptr,
};

// Encodes one code point in one to four bytes, the lead byte giving the length and each later one
// carrying six bits. U+00E9 gives C3 A9, and U+2500 gives E2 94 80.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The colour is taken by value because libvterm converts it in place; palette and default colours
// come out as plain RGB.
Rgb ToRgb(const Screen& screen, VTermColor colour) {
  vterm_screen_convert_color_to_rgb(screen.screen, &colour);
  return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

VTermColor FromRgb(Rgb rgb) {
  VTermColor colour;
  vterm_color_rgb(&colour, static_cast<std::uint8_t>(rgb.red), static_cast<std::uint8_t>(rgb.green),
                  static_cast<std::uint8_t>(rgb.blue));
  return colour;
}

}  // namespace

Screen OpenScreen(int rows, int columns) {
  Screen screen;
  screen.vt.reset(vterm_new(rows, columns));
  screen.rows = rows;
  screen.columns = columns;
  vterm_set_utf8(screen.vt.get(), 1);
  const VTermColor foreground = FromRgb(defaultForeground);
  const VTermColor background = FromRgb(defaultBackground);
  // The defaults are set before the reset below, so the cleared screen starts out with them.
  vterm_state_set_default_colors(vterm_obtain_state(screen.vt.get()), &foreground, &background);
  screen.screen = vterm_obtain_screen(screen.vt.get());
  // The modes are held through a pointer, so the address given to libvterm stays good when the
  // Screen is moved to the caller.
  vterm_screen_set_callbacks(screen.screen, &modeHooks, screen.modes.get());
  // Without this libvterm refuses the switch to the alternate screen, and RecordMode would not
  // hear of it.
  vterm_screen_enable_altscreen(screen.screen, 1);
  vterm_screen_reset(screen.screen, 1);
  return screen;
}

void Feed(Screen& screen, std::string_view bytes) {
  // The parser keeps its state between calls, so a read may end in the middle of an escape
  // sequence or a character.
  vterm_input_write(screen.vt.get(), bytes.data(), bytes.size());
}

std::string TakeReplies(Screen& screen) {
  // Reading empties libvterm's reply buffer, so each answer is handed out once.
  std::string replies;
  std::array<char, 256> buffer{};
  for (;;) {
    const std::size_t got = vterm_output_read(screen.vt.get(), buffer.data(), buffer.size());
    if (got == 0) break;
    replies.append(buffer.data(), got);
  }
  return replies;
}

void ResizeScreen(Screen& screen, int rows, int columns) {
  vterm_set_size(screen.vt.get(), rows, columns);
  screen.rows = rows;
  screen.columns = columns;
}

CellLook CellAt(const Screen& screen, int row, int column) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen.screen, VTermPos{row, column}, &cell);
  CellLook look;
  // A cell never written to has no character; a space in its place keeps the row's text aligned
  // with its columns.
  AppendUtf8(look.text, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
  // Further entries are combining marks that belong to the same cell.
  for (int i = 1; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
    AppendUtf8(look.text, cell.chars[i]);
  look.foreground = ToRgb(screen, cell.fg);
  look.background = ToRgb(screen, cell.bg);
  // Swapped so that the look gives the colours as seen, and reverse video equals the same colours
  // set directly.
  if (cell.attrs.reverse) std::swap(look.foreground, look.background);
  return look;
}

std::string RowText(const Screen& screen, int row, int column, int width) {
  // A negative width means up to the right edge: column 10 of 40 gives 30 cells.
  if (width < 0) width = screen.columns - column;
  std::string text;
  for (int c = column; c < column + width; ++c) text += CellAt(screen, row, c).text;
  return text;
}

bool ScreenShows(const Screen& screen, std::string_view text) {
  // Rows are searched one at a time, so text that wraps onto the next row is not found.
  for (int row = 0; row < screen.rows; ++row)
    if (RowText(screen, row).find(text) != std::string::npos) return true;
  return false;
}

VTermPos CursorAt(const Screen& screen) {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(screen.vt.get()), &position);
  return position;
}

KeypadModes KeypadAfter(std::string_view output) {
  // npos + 1 wraps to 0, so "never seen" compares as earliest.
  const auto last = [&](std::string_view sequence) { return output.rfind(sequence) + 1; };
  // The later sequence of each pair wins. With the "on" form at offset 0 and the "off" form at 20,
  // 1 > 21 is false, so the mode is off; with neither seen, 0 > 0 is false as well.
  return KeypadModes{last("\x1b[?1h") > last("\x1b[?1l"), last("\x1b=") > last("\x1b>")};
}

}  // namespace session
