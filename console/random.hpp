// The random sequence that places the rocks: the same in every run of the game.
#pragma once

void SeedRandom();

// The next number of the sequence, 0 <= r < 1, exact in double precision.
double RandomUnit();
