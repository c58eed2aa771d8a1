// The scripted platform for in-process tests: a tick clock that only the waits advance,
// keys that arrive at given ticks, and break requests at given ticks.
#include "harness/scripted/fake_host.hpp"

#include <algorithm>
#include <deque>
#include <utility>

#include "console/host.hpp"
#include "platform/common/scan_codes.hpp"

namespace {

struct Arrival {
  std::int32_t tick;
  std::string key;
};

struct Script {
  std::int64_t elapsed = 0;  // ticks since Reset; the clock shows it modulo a day
  std::int32_t startTick = 0;
  std::deque<Arrival> future;
  std::deque<std::string> waiting;
  std::vector<std::int64_t> breaks;
  bool breakPending = false;
  bool refuse = false;
  bool open = false;
  std::string report;
  int scrolls = 0;
};

Script script;

std::int64_t AbsoluteTick(std::int32_t atTick) {
  if (atTick < 0) return script.elapsed;
  std::int64_t offset = atTick - (script.startTick + script.elapsed % fake::ticksPerDay);
  if (offset < 0) offset += fake::ticksPerDay;
  return script.elapsed + offset;
}

// What has arrived by now: keys join the queue, break requests become pending.
void Deliver() {
  while (!script.future.empty() && script.future.front().tick <= script.elapsed) {
    script.waiting.push_back(script.future.front().key);
    script.future.pop_front();
  }
  const auto due = std::remove_if(script.breaks.begin(), script.breaks.end(),
                                  [](std::int64_t tick) { return tick <= script.elapsed; });
  if (due != script.breaks.end()) script.breakPending = true;
  script.breaks.erase(due, script.breaks.end());
}

}  // namespace

namespace fake {

void Reset(std::int32_t startTick) {
  script = Script{};
  script.startTick = startTick;
}

void TypeKeys(const std::vector<std::string>& keys, std::int32_t atTick) {
  const std::int64_t tick = AbsoluteTick(atTick);
  for (const auto& key : keys) script.future.push_back({static_cast<std::int32_t>(tick), key});
  std::stable_sort(script.future.begin(), script.future.end(),
                   [](const Arrival& a, const Arrival& b) { return a.tick < b.tick; });
  Deliver();
}

void RequestBreak(std::int32_t atTick) {
  script.breaks.push_back(AbsoluteTick(atTick));
  Deliver();
}

void RefuseDisplay() { script.refuse = true; }

std::int32_t Now() { return host::Ticks(); }
bool DisplayOpen() { return script.open; }
std::vector<std::string> WaitingKeys() { return {script.waiting.begin(), script.waiting.end()}; }
std::string Report() { return script.report; }
int Scrolls() { return script.scrolls; }

std::string ScanKey(std::uint8_t scanCode) { return scan::KeyText(scanCode); }

}  // namespace fake

namespace host {

bool OpenDisplay() {
  if (script.refuse) return false;
  script.open = true;
  return true;
}

void CloseDisplay() { script.open = false; }
void ClearArea() {}
void ScrollArea() { ++script.scrolls; }
void SetBackground(int) {}
void Present(const Cells&) {}

bool KeyWaiting() { return !script.waiting.empty(); }

std::string TakeKey() {
  std::string key = script.waiting.front();
  script.waiting.pop_front();
  return key;
}

void DiscardKeys() { script.waiting.clear(); }

bool TakeBreakRequest() { return std::exchange(script.breakPending, false); }

std::int32_t Ticks() {
  return static_cast<std::int32_t>((script.startTick + script.elapsed) % fake::ticksPerDay);
}

// A wait for a key when none will ever come is where a terminal's input would end. The
// clock jumps to the due tick, or to midnight when that comes first, or to the next key or
// break request when the wait is for a key.
void SleepUntilTick(std::int32_t due, bool wakeOnKey) {
  if (wakeOnKey && script.future.empty() && script.breaks.empty()) throw OutsideEnd{0};
  const std::int32_t now = Ticks();
  std::int64_t until = script.elapsed + std::max(1, std::min(due, fake::ticksPerDay) - now);
  if (wakeOnKey) {
    if (!script.future.empty()) until = std::min<std::int64_t>(until, script.future.front().tick);
    for (const std::int64_t tick : script.breaks) until = std::min(until, tick);
    until = std::max(until, script.elapsed + 1);
  }
  script.elapsed = until;
  Deliver();
}

void WriteReport(const std::string& line) {
  script.open = false;
  script.report = line;
}

void DieOf(int) { throw OutsideEnd{-1}; }

}  // namespace host
