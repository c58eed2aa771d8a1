// The play area: the collision test, the trail, the ship and the rocks. The ship and the
// rocks are printed from the same codes that the collision test reads back.
#include "game/play_area.hpp"

#include "console/errors.hpp"
#include "console/numbers.hpp"
#include "console/random.hpp"
#include "console/screen.hpp"
#include "game/places.hpp"
#include "game/rules.hpp"

bool CheckCollision(const GameState& game) {
  return ReadCell(rules::shipRow, game.shipColumn, ErrorPlace::collisionRead) == rules::rockGlyph;
}

// The ship drawn last frame has risen to the trail row; the trail glyph replaces it.
void DrawTrail(const GameState& game) {
  MoveCursor(rules::trailRow, game.prevColumn, ErrorPlace::trailMove);
  PrintText(CharOf(rules::trailGlyph, ErrorPlace::trailGlyph));
  EndLine();
}

void DrawShip(const GameState& game) {
  MoveCursor(rules::shipRow, game.shipColumn, ErrorPlace::shipMove);
  PrintText(OneCode(rules::shipGlyph));
  EndLine();
}

// The first rock is drawn before the second rock's random number is taken. Two rocks of one
// frame may share a column and then show as one.
void SpawnRocks() {
  for (std::int16_t rock = 1; rock <= rules::rocksPerFrame;
       rock = GuardedAdd(rock, 1, ErrorPlace::rockCounterAdd)) {
    const std::int16_t column = StoreInteger(1 + FloorOf(rules::rockColumns * RandomUnit()));
    CheckRealError(ErrorPlace::rockColumnCheck);
    MoveCursor(rules::spawnRow, column, ErrorPlace::rockMove);
    PrintText(OneCode(rules::rockGlyph));
    EndLine();
  }
}
