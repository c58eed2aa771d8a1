// Takes a picture of a real game's window, played on a virtual X server to its first replay
// prompt, as a PNG (through ImageMagick): mirval_window_screenshot OUTPUT.png
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "harness/desktop/desktop.hpp"
#include "harness/desktop/picture_reader.hpp"
#include "harness/scripted/first_round.hpp"

// Starts an X server and the game in it, waits until the window shows the expected cells of the
// first round, and copies its pixels into a temporary PPM file that convert turns into the PNG.
// The game is told "n" only after the pixels are taken, and its end is awaited before the exit
// status reports how the conversion went.
int main(int count, char** arguments) {
  if (count != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", arguments[0]);
    return 2;
  }
  const std::string output = arguments[1];
  desktop::XServer server;
  std::string why;
  if (!desktop::StartXServer(server, why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  desktop::Game game;
  if (!desktop::StartGame(game, {"--window"}, server.display)) return 1;
  const auto window = desktop::FindWindow(server, game.pid);
  std::string difference;
  // The window is tested first because the wait dereferences it; when none was found, the
  // difference printed below is empty.
  if (!window ||
      !desktop::WaitForCells(server, *window, desktop::AsShown(FirstRoundCells()), difference)) {
    std::fprintf(stderr, "the window did not reach the prompt%s\n", difference.c_str());
    return 1;
  }
  const desktop::Pixels pixels = desktop::Picture(server, *window);
  const std::string raw = output + ".ppm";
  {
    // The inner block closes the stream, so the whole file is written out before convert reads it.
    std::ofstream ppm(raw, std::ios::binary);
    ppm << "P6\n" << pixels.width << " " << pixels.height << "\n255\n";
    // Each pixel becomes three bytes, red first: 0x123456 is written as 12, 34, 56 in hex.
    for (const std::uint32_t rgb : pixels.rgb)
      ppm << static_cast<char>(rgb >> 16) << static_cast<char>(rgb >> 8 & 0xFF)
          << static_cast<char>(rgb & 0xFF);
  }
  const int converted = std::system(("convert '" + raw + "' -strip '" + output + "'").c_str());
  std::remove(raw.c_str());
  desktop::Type(server, *window, "n");
  desktop::WaitForEnd(game);
  return converted == 0 ? 0 : 1;
}
