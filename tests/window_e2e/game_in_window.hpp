// The real game started in its window, on an X server of its own for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "harness/desktop/desktop.hpp"

struct GameInWindow : testing::Test {
  desktop::XServer server;
  desktop::Game game;
  unsigned long window = 0;

  void SetUp() override {
    std::string why;
    ASSERT_TRUE(desktop::StartXServer(server, why)) << why;
    ASSERT_TRUE(desktop::StartGame(game, {"--window"}, server.display));
    const auto found = desktop::FindWindow(server, game.pid);
    ASSERT_TRUE(found.has_value()) << "no window";
    window = *found;
  }
};
