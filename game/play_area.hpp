// The play area: the collision test, the trail, the ship and the rocks.
#pragma once

#include "game/state.hpp"

// The rocks exist only on the screen: the ship's cell is read back to find one.
bool CheckCollision(const GameState& game);
void DrawTrail(const GameState& game);
void DrawShip(const GameState& game);
void SpawnRocks();
