// What the game tests share: a fresh game on the scripted platform, and the screen read
// back as rows of plain characters.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console/errors.hpp"
#include "console/program_end.hpp"
#include "console/screen.hpp"
#include "game/places.hpp"
#include "game/program.hpp"
#include "game/state.hpp"
#include "harness/scripted/fake_host.hpp"

// A row as the player sees it: the trail (176) as '#', the crash mark (15) as '@', blanks as
// spaces, every other code as its character.
inline std::string Row(int row) {
  std::string line;
  for (const std::uint8_t code : ScreenCells()[row - 1]) {
    if (code == 176)
      line += '#';
    else if (code == 15)
      line += '@';
    else if (code == 0)
      line += ' ';
    else
      line += static_cast<char>(code);
  }
  return line;
}

inline std::vector<std::string> Screen() {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(Row(row));
  return rows;
}

// A row of 40 cells: the text followed by blanks.
inline std::string Padded(const std::string& text) {
  return text + std::string(40 - text.size(), ' ');
}

// A row of 40 cells with rocks in the given columns.
inline std::string RocksAt(std::initializer_list<int> columns) {
  std::string row(40, ' ');
  for (const int column : columns) row[column - 1] = '*';
  return row;
}

// The game started as the program starts it, on the game's display.
struct GameTest : testing::Test {
  GameState game;

  void SetUp() override {
    fake::Reset();
    StartGame(game);
  }
};

// The run-time error that a step raises; number 0 when it raises none.
template <typename Step>
RunTimeError ErrorOf(Step step) {
  try {
    step();
  } catch (const RunTimeError& error) {
    return error;
  }
  return {0, 0};
}

inline RunTimeError Error(RunError number, ErrorPlace where) {
  return {static_cast<std::uint16_t>(number), static_cast<std::uint16_t>(where)};
}

inline void PrintTo(const RunTimeError& error, std::ostream* out) {
  *out << "Error " << error.number << " at " << error.place;
}
