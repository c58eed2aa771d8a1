// Bytes to the terminal: sent as fast as it takes them, in waits that an ending signal cuts
// short, on a file description of the game's own.
#pragma once

#include <string>

// The terminal on standard output gets a description of the game's own, which never makes a
// write wait: the flags of the one the game was given (an earlier program may have left it
// non-blocking) neither matter nor change. Where the terminal cannot be opened again (it
// belongs to another user), the given one is made non-blocking for each write alone.
void OpenOutput(int fd);
// The description the game writes to; the given one until OpenOutput.
int OutputDescription();

// Sends all of the bytes, waiting while the terminal takes no more. An ending signal that
// comes while it waits ends the game at once (host::OutsideEnd with the signal), as does a
// terminal that has gone away (a hang-up).
void SendAll(const std::string& bytes);
// Sends what the terminal takes within a short while, for the restore and the report, which
// must not hold up the end: false when it gave up or the terminal has gone.
bool SendWithin(int fd, const std::string& bytes);
