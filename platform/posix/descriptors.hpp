// The standard descriptors 0 to 2, kept taken before the game opens anything of its own.
#pragma once

// Opens /dev/null on each of descriptors 0 to 2 that is closed: a file the game opens later
// (its own description of the terminal, the display's connection) must never become standard
// error, where a reason written would go into the picture or the display's protocol.
void KeepStandardDescriptors();
