// The end of the game from outside, which every host raises and the program catches once, in main.
#pragma once

namespace host {

// Raised by the platform when the game is ended from outside: its input closed or its
// display went away (signal 0), its window was closed (a hang-up), or a hang-up, terminate or
// interrupt signal came. Caught in main, which closes the display and ends by that signal.
struct OutsideEnd {
  int signal;
};

}  // namespace host
