// A terminal type whose strings that end the alternate screen and the keypad mode are long,
// compiled with tic into a folder of its own for TERMINFO.
#pragma once

#include <string>

namespace e2e {

constexpr const char* longRestoreTerm = "mirval-long";

// The folder that holds the compiled type; empty when tic failed. The caller removes it.
std::string CompileLongRestoreTerminfo();

}  // namespace e2e
