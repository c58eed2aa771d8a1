// The window opened on SDL's dummy video driver, and a picture of what it shows.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#include "console/host.hpp"
#include "harness/desktop/picture_reader.hpp"
#include "platform/window/window_display.hpp"

// Gives each test a display that is opened before it and closed after it. Grab turns the window's
// surface into 0xRRGGBB values, row by row from the top, whatever the surface's own channel order.
struct WindowTest : testing::Test {
  void SetUp() override {
    // SDL reads this variable when its video starts, so it must be set before the display opens.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(host::OpenDisplay());
  }
  void TearDown() override { host::CloseDisplay(); }

  // What the window's surface holds now.
  static desktop::Pixels Grab() {
    SDL_Surface* surface = SDL_GetWindowSurface(GameWindow());
    desktop::Pixels pixels{surface->w, surface->h, {}};
    pixels.rgb.reserve(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
      // Rows lie pitch bytes apart, which can be more than the width needs; each pixel is read as
      // 32 bits.
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t{y} * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        std::uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(row[x], surface->format, &r, &g, &b);
        pixels.rgb.push_back(static_cast<std::uint32_t>(r << 16 | g << 8 | b));
      }
    }
    return pixels;
  }
};
