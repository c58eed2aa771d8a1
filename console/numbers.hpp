// The number rules: rounding on store, the floor, division and the printed form of a number.
#pragma once

#include <cstdint>
#include <string>

// Storing a real into a 16-bit integer rounds to nearest, ties to even. A result outside
// -32768 to 32767 is a pending overflow (error 6), raised by the statement's real-error check.
std::int16_t StoreInteger(double value);

// Storing into a single-precision variable rounds to the nearest float.
float StoreSingle(double value);

double FloorOf(double value);

// A real division; dividing by zero (0 / 0 too) is a pending error 11.
double Quotient(double dividend, double divisor);

// The printed form of a number: a sign character (space or "-"), the digits, one space.
std::string NumberText(double value);
