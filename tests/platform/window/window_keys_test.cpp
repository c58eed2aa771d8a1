// Keys in the window as the desktop sends them: typed text keeps its case, keys without a
// character give code 0 and the scan code the terminal gives, the keypad follows Num Lock,
// and Ctrl+Break or Ctrl+\ is the break request.
#include <SDL2/SDL.h>

#include <csignal>
#include <string>
#include <vector>

#include "console/host.hpp"
#include "tests/platform/window/window_test_fixture.hpp"

namespace {

// Synthetic SDL events are pushed into SDL's queue and read back through the host functions, so
// the tests cover the path from a desktop event to the key the game takes. Keys are compared as
// strings: a character by itself, or a zero byte followed by a scan code for keys without one. The
// table of cases covers translation and the break request; the tests after it cover discarding,
// full screen and closing, where the effect is looked for once a host call has run.
std::string Scan(std::uint8_t code) { return {'\0', static_cast<char>(code)}; }

// The key symbol stays zero here, because the table of cases is built before any window is open;
// Send fills it in.
SDL_Event Press(SDL_Scancode key, std::uint16_t mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = key;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event holds a fixed array, so the text is cut to fit and always ends in a zero byte.
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  return event;
}

struct Typing {
  const char* rule;
  std::vector<SDL_Event> events;
  std::vector<std::string> keys;
  bool breakRequest;
};

void PrintTo(const Typing& typing, std::ostream* out) { *out << typing.rule; }

// WindowTest is also used directly by TEST_F below, so the parameter is mixed in here rather than
// built into the fixture.
struct KeyTest : WindowTest, testing::WithParamInterface<Typing> {};

// The key a press names comes from the keyboard's layout, which SDL knows once it is open.
void Send(SDL_Event event) {
  // SDL_Event is a union: setting a key symbol on a text event would overwrite part of its text.
  if (event.type == SDL_KEYDOWN)
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
  SDL_PushEvent(&event);
}

// The whole sequence is queued before the first key is asked for, so a press and the text that
// follows it are both waiting, as when typing runs ahead of the game.
TEST_P(KeyTest, GivesTheKeysInTheOrderTyped) {
  for (const SDL_Event& event : GetParam().events) Send(event);
  std::vector<std::string> keys;
  while (host::KeyWaiting()) keys.push_back(host::TakeKey());
  EXPECT_EQ(keys, GetParam().keys);
  // Asked for after the keys are drained, since the events have to be handled before a break
  // request can be noticed.
  EXPECT_EQ(host::TakeBreakRequest(), GetParam().breakRequest);
}

// A press of a character key adds nothing by itself: Y and then its text give one "y". Text after
// a repeated press is dropped too, so two 6 events with text give one "6". Keypad 5 without Num
// Lock gives nothing, hence five presses and four codes.
const Typing typing[] = {
    {"TextKeepsItsCase",
     {Press(SDL_SCANCODE_Y), Text("y"), Press(SDL_SCANCODE_Y, KMOD_LSHIFT), Text("Y")},
     {"y", "Y"},
     false},
    {"TextIsCodePage437", {Text("\xC3\xA9")}, {"\x82"}, false},  // é is 130
    {"ArrowsAndFunctionKeysGiveScanCodes",
     {Press(SDL_SCANCODE_LEFT), Press(SDL_SCANCODE_RIGHT), Press(SDL_SCANCODE_F1),
      Press(SDL_SCANCODE_F12)},
     {Scan(75), Scan(77), Scan(59), Scan(134)},
     false},
    {"KeysWithoutTextInputGiveTheirCodes",
     {Press(SDL_SCANCODE_RETURN), Press(SDL_SCANCODE_ESCAPE), Press(SDL_SCANCODE_BACKSPACE),
      Press(SDL_SCANCODE_C, KMOD_LCTRL)},
     {"\r", "\x1b", "\b", "\x03"},
     false},
    {"KeypadWithNumLockGivesItsDigits",
     {Press(SDL_SCANCODE_KP_4, KMOD_NUM), Text("4"), Press(SDL_SCANCODE_KP_6, KMOD_NUM), Text("6")},
     {"4", "6"},
     false},
    {"KeypadWithoutNumLockIsTheArrows",
     {Press(SDL_SCANCODE_KP_4), Press(SDL_SCANCODE_KP_6), Press(SDL_SCANCODE_KP_8),
      Press(SDL_SCANCODE_KP_2), Press(SDL_SCANCODE_KP_5)},
     {Scan(75), Scan(77), Scan(72), Scan(80)},
     false},
    {"ModifiersAloneAndModifiedArrowsGiveNothing",
     {Press(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_RCTRL), Press(SDL_SCANCODE_LEFT, KMOD_LSHIFT)},
     {},
     false},
    {"TheDesktopsRepeatsAreIgnored",
     {Press(SDL_SCANCODE_6), Text("6"), Press(SDL_SCANCODE_6, KMOD_NONE, true), Text("6")},
     {"6"},
     false},
    {"CtrlPauseIsTheBreakRequest", {Press(SDL_SCANCODE_PAUSE, KMOD_LCTRL)}, {}, true},
    {"CtrlPauseWithCapsLockIsTheBreakRequest",
     {Press(SDL_SCANCODE_PAUSE, KMOD_RCTRL | KMOD_CAPS)},
     {},
     true},
    {"CtrlBackslashIsTheBreakRequest", {Press(SDL_SCANCODE_BACKSLASH, KMOD_LCTRL)}, {}, true},
    {"CtrlShiftPauseAndCtrlAltPauseAreNot",
     {Press(SDL_SCANCODE_PAUSE, KMOD_LCTRL | KMOD_LSHIFT),
      Press(SDL_SCANCODE_PAUSE, KMOD_LCTRL | KMOD_LALT)},
     {},
     false},
};

// The rule doubles as the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, testing::ValuesIn(typing),
                         [](const auto& info) { return info.param.rule; });

TEST_F(WindowTest, DiscardingKeysEmptiesTheQueue) {
  for (const SDL_Event& event :
       {Press(SDL_SCANCODE_6), Text("6"), Press(SDL_SCANCODE_4), Text("4")})
    Send(event);
  host::DiscardKeys();
  EXPECT_FALSE(host::KeyWaiting());
}

bool FullScreen() {
  // The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so a non-zero result alone would
  // also accept the other full-screen mode.
  return (SDL_GetWindowFlags(GameWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

TEST_F(WindowTest, F11AndAltEnterGoFullScreenAndBackAndGiveNoKey) {
  Send(Press(SDL_SCANCODE_F11));
  // This call handles the queued press, so it must come before the window's state is read.
  EXPECT_FALSE(host::KeyWaiting());
  EXPECT_TRUE(FullScreen());
  Send(Press(SDL_SCANCODE_RETURN, KMOD_LALT));
  EXPECT_FALSE(host::KeyWaiting());
  EXPECT_FALSE(FullScreen());
}

TEST_F(WindowTest, ClosingTheWindowEndsTheGameAsAHangUp) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(GameWindow());
  SDL_PushEvent(&close);
  try {
    host::KeyWaiting();
    // Reached only if KeyWaiting returns instead of throwing; without it the test would pass when
    // closing does nothing.
    ADD_FAILURE() << "the game went on";
  } catch (const host::OutsideEnd& end) {
    EXPECT_EQ(end.signal, SIGHUP);
  }
}

}  // namespace
