// The terminal's keys: read through the key decoder, waited for without spinning.
#pragma once

#include <cstdint>
#include <string>

// A key's bytes are waiting on the terminal; the signals are answered first.
bool TerminalKeyWaiting();
// Reads the one key that is waiting and gives its text; empty when its bytes form no key.
std::string TakeTerminalKey();
// The same for a wait on keys alone: a key whose bytes have not all come is waited for.
std::string FinishTerminalKey();
// Throws away the bytes the terminal holds and the decoder's part of a key.
void DiscardTerminalKeys();
// One wait of a sleep begun at the tick start: until the next tick boundary, a signal, or a
// byte when wakeOnKey is set. True when the sleep is over: a new tick, or a key when woken.
bool WaitOnTerminal(std::int32_t start, bool wakeOnKey);
