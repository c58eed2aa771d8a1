// The program's normal end, and the break request that leads there.
#pragma once

// The normal end, on "n" or a break request: caught in main, which exits with status 0.
struct ProgramEnd {};

// Ends the program when a break request is pending, discarding every waiting key.
void CheckBreak();

// Puts the display back as it was found and ends the program.
[[noreturn]] void EndProgram();
