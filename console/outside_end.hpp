// The end of the game from outside, which every host raises and the program catches once, in main.
#pragma once

namespace host {

// Raised by the platform when the game is ended from outside: its terminal hung up or its
// window was closed or lost (the hang-up signal), an ending signal came, or the scripted
// input ran out (signal 0). Caught in main, which closes the display and ends by that signal.
struct OutsideEnd {
  int signal;
};

}  // namespace host
