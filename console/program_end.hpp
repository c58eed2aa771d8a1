// The program's normal end, and the break request that leads there.
#pragma once

// The normal end, on "n" or a break request: raised where it is found, caught in main, which
// puts the display back as it was found and exits with status 0.
struct ProgramEnd {};

// Ends the program when a break request is pending, discarding every waiting key.
void CheckBreak();

[[noreturn]] void EndProgram();
