// What an emulator's window should show when the game's area is centred in it, and the
// wait until it does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness/emulators/emulator.hpp"

namespace emulators {

// The whole window: the area's rows centred, an odd cell left over going below and right,
// and nothing anywhere else. Rows without the spaces at their end.
std::vector<std::string> Centred(const std::vector<std::string>& area, int columns, int rows);

// Until the window shows exactly this picture. Once `sign` shows anywhere, the picture has
// a little while left to be complete; the failure names the rows that differ.
testing::AssertionResult WaitForPicture(Emulator& emulator, const std::vector<std::string>& picture,
                                        std::string_view sign);
// Until no row of the window shows the text.
bool WaitForGone(Emulator& emulator, std::string_view text);

}  // namespace emulators
