// The hand-over to the window, which only main asks for: each program's host answers it.
#pragma once

namespace host {

// The game is to be shown in a window of the desktop. The terminal's host hands the process
// over to the window's program, with the same arguments, and returns false, with the reason
// told on standard error, only when it cannot; the window's host shows it already.
bool ShowInWindow(char* const* arguments);

}  // namespace host
