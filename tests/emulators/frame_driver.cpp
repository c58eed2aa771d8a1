// Random screen changes drawn through the real display into the terminal it runs in, burst
// by burst. After each burst the screen it should show goes to a file, and the next burst
// waits for a key. Arguments: the folder for the files, the seed, the number of bursts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "console/host.hpp"
#include "console/keyboard.hpp"
#include "console/screen.hpp"
#include "game/places.hpp"
#include "platform/common/glyphs.hpp"

namespace {

// The game's own glyphs, blanks of all three kinds, and ordinary text.
constexpr std::string_view alphabet =
    "\x0f*v\xb0\x00 \xff\xdb\xc4"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.:!?()";

std::string RandomText(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> length(1, 45);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text(length(random), ' ');
  for (char& c : text) c = alphabet[pick(random)];
  return text;
}

// Prints anywhere, with or without their line end (which scrolls on rows 24 and 25), texts
// that wrap, line ends alone, clears and colour changes.
void RandomChanges(std::mt19937& random) {
  std::uniform_int_distribution<int> count(1, 6);
  std::uniform_int_distribution<int> kind(0, 99);
  std::uniform_int_distribution<int> row(1, layout::rows);
  std::uniform_int_distribution<int> column(1, layout::columns);
  std::uniform_int_distribution<int> colour(0, 15);
  for (int change = count(random); change > 0; --change) {
    const int what = kind(random);
    if (what < 5) {
      ClearScreen();
    } else if (what < 8) {
      SetBackground(colour(random));
    } else if (what < 25) {
      EndLine();
    } else {
      MoveCursor(row(random), column(random), ErrorPlace::titleMove);
      PrintText(RandomText(random));
      if (what < 80) EndLine();
    }
  }
  // The burst always draws something, so the display always brings itself up to date.
  MoveCursor(row(random), column(random), ErrorPlace::titleMove);
  PrintText(RandomText(random).substr(0, 1));
}

void WriteScreen(const std::string& folder, int burst) {
  const std::string part = folder + "/screen.part";
  {
    std::ofstream out(part);
    for (const auto& cells : ScreenCells()) {
      for (const std::uint8_t code : cells) out << GlyphUtf8(code);
      out << '\n';
    }
  }
  std::filesystem::rename(part, folder + "/screen-" + std::to_string(burst));
}

void AwaitKey() {
  while (PollKey().length() == 0) SleepUntilKey();
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 4) return 2;
  const std::string folder = arguments[1];
  std::mt19937 random(static_cast<std::mt19937::result_type>(std::stoul(arguments[2])));
  const int bursts = std::stoi(arguments[3]);
  try {
    ClearScreen();
    SetScreenMode(fourColourMode, ErrorPlace::screenMode);
    SetBackground(0);
    for (int burst = 0; burst < bursts; ++burst) {
      RandomChanges(random);
      PollKey();  // brings the display up to date
      WriteScreen(folder, burst);
      AwaitKey();
    }
  } catch (const host::OutsideEnd&) {
    return 1;
  }
  host::CloseDisplay();
  return 0;
}
