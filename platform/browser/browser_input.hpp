// The page's keys, break request and waits, for the host.
#pragma once

#include <cstdint>
#include <string>

bool PageKeyWaiting();
std::string TakePageKey();
void DiscardPageKeys();
bool TakePageBreak();
void SleepOnPage(std::int32_t due, bool wakeOnKey);
