// What the page does for the game's program: the functions of host.js, called from C++.
#pragma once

#include <cstdint>

extern "C" {
// The picture's pixels in the canvas's order (red, green, blue, alpha), 320x200, kept where
// they are for the program's life.
void mirval_show(const std::uint8_t* pixels);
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
