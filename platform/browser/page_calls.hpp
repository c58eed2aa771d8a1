// The seam between the game's program and its page: the calls each side makes on the other,
// and the constants both read. The build writes the constants below into the site's seam.js
// for the page's JavaScript (write_seam.py), with the clock's rate and the picture's.
#pragma once

#include <cstdint>

#include "console/clock_rate.hpp"

namespace seam {
// What the page answers to a key event: the key is the browser's, the game took it (the page
// keeps it from the browser), or it asks for full screen.
constexpr int answerBrowsers = 0;
constexpr int answerTaken = 1;
constexpr int answerFullScreen = 2;
// The modifiers held with a key, as bits of what the page tells mirval_key_down.
constexpr int modifierShift = 1;
constexpr int modifierCtrl = 2;
constexpr int modifierAlt = 4;
constexpr int modifierMeta = 8;
// The length of the game's clock's tick.
constexpr double msPerTick = timer::countsPerTick * 1000.0 / timer::countsPerSecond;
}  // namespace seam

// What the page does for the game's program: the functions of host.js, called from C++.
extern "C" {
// The picture's pixels in the canvas's order (red, green, blue, alpha), 320x200, bytes long,
// kept where they are for the program's life.
void mirval_show(const std::uint8_t* pixels, int bytes);
// Copies a rectangle of those pixels onto the canvas.
void mirval_draw(int x, int y, int width, int height);
// Fills the whole canvas with one colour.
void mirval_clear(int red, int green, int blue);
// Moves the canvas's whole-width band of height pixel rows from top + by up to top, on the
// canvas itself; the rows below it keep what they showed.
void mirval_move_up(int top, int height, int by);
// The game's clock: milliseconds since local midnight by the page's clock, less the time the
// page was hidden.
double mirval_clock_ms();
// Sleeps for milliseconds, or until a key comes when wakeOnKey is set. While the page is
// hidden it does not end. The only call that leaves the program waiting on the page.
void mirval_sleep(double milliseconds, int wakeOnKey);
// Shows a run-time error's report line on the page.
void mirval_report(const char* line);
}

// What the program does for the page (page.js calls these as the module's _mirval_ functions).
extern "C" {
// Where the page writes a key event's key value and code, in UTF-8, before it calls in, and
// how many bytes each holds.
char* mirval_key_buffer();
char* mirval_code_buffer();
int mirval_text_size();
// A key pressed, with the modifiers' bits and whether it is the browser's repeat: the
// page's answer (seam::answer...).
int mirval_key_down(int modifiers, int browserRepeat);
// The key released; mirval_let_go when the page lost the keyboard or was hidden.
void mirval_key_up();
void mirval_let_go();
// The code a cell shows, row and column from 0: the page reads the crash and the score aloud.
int mirval_cell(int row, int column);
}
