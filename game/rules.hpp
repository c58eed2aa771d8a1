// The game's numbers: where things stand on the screen, their glyphs, and the pace.
#pragma once

#include <cstdint>

namespace rules {
constexpr int trailRow = 11;
constexpr int shipRow = 12;
constexpr int spawnRow = 20;
constexpr int titleRow = 22;
constexpr int resultRow = 23;
constexpr int scoreRow = 25;

constexpr std::int16_t startColumn = 13;
constexpr std::int16_t leftmostColumn = 1;
constexpr std::int16_t rightmostColumn = 39;  // the ship never enters column 40
constexpr int rockColumns = 39;
constexpr int rocksPerFrame = 2;

constexpr std::uint8_t shipGlyph = 118;   // "v"
constexpr std::uint8_t rockGlyph = 42;    // "*"
constexpr std::uint8_t trailGlyph = 176;  // light shade
constexpr std::uint8_t crashGlyph = 15;   // sun

constexpr std::int16_t startPace = 6;
constexpr std::int16_t framesPerSpeedUp = 15;
constexpr float paceStep = 0.6f;     // above one half, so every speed-up adds exactly 1
constexpr float crashPause = 0.75f;  // seconds
}  // namespace rules
