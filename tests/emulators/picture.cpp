// What an emulator's window should show, and the wait until it does.
#include "tests/emulators/picture.hpp"

#include "console/layout.hpp"

namespace emulators {
namespace {

using session::Millis;
using session::SteadyClock;

// Generous: a round lasts a few seconds, but the machine may be busy.
constexpr Millis pictureDeadline{60000};
// From the sign to the whole picture: a frame or two.
constexpr Millis settleTime{3000};
constexpr Millis pollStep{30};

// Looks at one row at a time, so a text that wraps onto the next row is not found.
bool Shows(const std::vector<std::string>& text, std::string_view sign) {
  for (const std::string& row : text)
    if (row.find(sign) != std::string::npos) return true;
  return false;
}

std::string Difference(const std::vector<std::string>& shown,
                       const std::vector<std::string>& picture) {
  // Equal sizes also keep the row index below within both vectors.
  if (shown.size() != picture.size()) return "the window could not be read\n";
  std::string difference;
  for (std::size_t row = 0; row < picture.size(); ++row)
    if (shown[row] != picture[row])
      difference += "row " + std::to_string(row + 1) + ": shown    |" + shown[row] + "|\n" +
                    std::string(5 + std::to_string(row + 1).size(), ' ') + "expected |" +
                    picture[row] + "|\n";
  return difference;
}

std::string TrimEnd(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

}  // namespace

std::vector<std::string> Centred(const std::vector<std::string>& area, int columns, int rows) {
  // Halving rounds down: for a 40x25 area in an 83x31 window, top is 3 and left is 21, leaving 22
  // columns on the right. A window no larger than the area gets offset 0, not a negative one.
  const int top = rows > layout::rows ? (rows - layout::rows) / 2 : 0;
  const int left = columns > layout::columns ? (columns - layout::columns) / 2 : 0;
  std::vector<std::string> picture(static_cast<std::size_t>(rows));
  // The area must fit below top, as the index is not checked. Trimming comes after the margin is
  // added, so a blank area row ends up empty like the rows around the area.
  for (std::size_t row = 0; row < area.size(); ++row)
    picture[static_cast<std::size_t>(top) + row] =
        TrimEnd(std::string(static_cast<std::size_t>(left), ' ') + area[row]);
  return picture;
}

testing::AssertionResult WaitForPicture(Emulator& emulator, const std::vector<std::string>& picture,
                                        std::string_view sign) {
  const auto until = SteadyClock::now() + pictureDeadline;
  // The maximum stands for "sign not seen yet".
  auto settled = SteadyClock::time_point::max();
  std::vector<std::string> shown;
  for (;;) {
    shown = WindowText(emulator);
    // Compared before the time limits, so a picture completed during the last pump still passes.
    if (shown == picture) return testing::AssertionSuccess();
    const auto now = SteadyClock::now();
    // Set once and never moved: a sign first seen after 5 seconds ends the wait at 8, not at 60.
    if (settled == SteadyClock::time_point::max() && Shows(shown, sign)) settled = now + settleTime;
    if (now >= until || now >= settled || emulator.client->exited) break;
    session::Pump(*emulator.client, pollStep);
  }
  return testing::AssertionFailure() << NameOf(emulator.kind) << " shows a picture other than "
                                     << "the in-process game's:\n"
                                     << Difference(shown, picture);
}

// Used between rounds: the old prompt, still showing, would start the settle time of the next
// WaitForPicture too early.
bool WaitForGone(Emulator& emulator, std::string_view text) {
  const auto until = SteadyClock::now() + pictureDeadline;
  while (SteadyClock::now() < until) {
    const std::vector<std::string> shown = WindowText(emulator);
    // An empty reading is no proof that the text has gone.
    if (!shown.empty() && !Shows(shown, text)) return true;
    session::Pump(*emulator.client, pollStep);
  }
  return false;
}

}  // namespace emulators
