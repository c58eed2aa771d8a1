// The answers to what the signal handlers noticed, given between the game's own steps.
#pragma once

// Answers what the signal handlers noticed: ends, suspends, resumes and resizes. Does
// nothing while the terminal is not taken.
void ServiceSignals();
