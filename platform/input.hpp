// Keys from the terminal, read one key's bytes at a time, and the waits for keys and ticks.
#pragma once

// Learns the terminal's own key strings; after the terminal's description is loaded.
void PrepareInput();
