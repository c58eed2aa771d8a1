// The real game in a pseudo-terminal of its size: once its first round plays, a lone Escape
// byte is sent every 15 ms for two seconds (the first round plays longer), and the game's CPU
// over that time is read from the scheduler. An Escape that no further byte follows must be
// finished within the frame's wait, not polled for until the frame ends.
#include "bench/escape_flood_run.hpp"

#include <algorithm>
#include <chrono>

#include "harness/session/process_info.hpp"
#include "harness/session/pty_session.hpp"

namespace bench {
namespace {

constexpr session::Millis every{15};
constexpr session::Millis flood{2000};
constexpr session::Millis leastWatched{1000};
constexpr std::string_view playSign = "Score:";
constexpr std::string_view promptSign = "Play again?";

bool AtPrompt(const session::Session& session) {
  return session::ScreenDump(session.screen).find(promptSign) != std::string::npos;
}

}  // namespace

EscapeFloodRecord FloodWithEscapes(const std::string& term) {
  EscapeFloodRecord record;
  session::SessionOptions options;
  options.term = term;
  const auto session = session::Start(options);
  if (!session) return {0, 0, -1, "the game did not start"};
  if (!session::WaitForText(*session, playSign)) return {0, 0, -1, "the round did not start"};
  const session::Scheduled before = session::Scheduling(session->pid);
  const auto start = session::SteadyClock::now();
  auto next = start;
  while (session::SteadyClock::now() - start < flood && !session->exited && !AtPrompt(*session)) {
    if (session::SteadyClock::now() >= next) {
      if (session::SendSome(*session, "\x1b") != 1) break;
      ++record.escapes;
      next += every;
    }
    const auto left =
        std::chrono::duration_cast<session::Millis>(next - session::SteadyClock::now());
    session::Pump(*session, std::max(left, session::Millis{0}));
  }
  const session::Scheduled after = session::Scheduling(session->pid);
  record.seconds = std::chrono::duration<double>(session::SteadyClock::now() - start).count();
  record.cpuNs = after.cpuNs - before.cpuNs;
  if (before.cpuNs < 0 || after.cpuNs < 0) record.failure = "no scheduler statistics";
  if (session->exited) record.failure = "the game ended during the flood";
  if (record.seconds * 1000 < static_cast<double>(leastWatched.count()))
    record.failure = "the round ended before a second of the flood";
  return record;
}

}  // namespace bench
