// The real game at the notice of a terminal one row short, in a pseudo-terminal that does
// not answer the window-size request: once the notice shows and the game sleeps, its
// scheduler statistics are read over five seconds, then "q" leaves with error 5.
#include "bench/notice_run.hpp"

#include <sys/wait.h>

#include <chrono>

#include "harness/session/process_info.hpp"
#include "harness/session/pty_session.hpp"

namespace bench {
namespace {

constexpr e2e::Millis watched{5000};
constexpr e2e::Millis settle{10};
constexpr std::string_view noticeSign = "Enlarge the terminal to play.";

}  // namespace

NoticeRecord WatchNotice(const std::string& term) {
  NoticeRecord record;
  e2e::SessionOptions options;
  options.term = term;
  options.columns = 80;
  options.rows = 24;
  const auto session = e2e::Start(options);
  if (!session) return {0, -1, -1, "the game did not start"};
  if (!e2e::WaitForText(*session, noticeSign)) return {0, -1, -1, "no notice"};
  for (const auto until = e2e::SteadyClock::now() + e2e::defaultDeadline;
       e2e::ProcessState(session->pid) != 'S';) {
    if (e2e::SteadyClock::now() >= until) return {0, -1, -1, "the game does not sleep"};
    e2e::Pump(*session, settle);
  }
  const e2e::Scheduled before = e2e::Scheduling(session->pid);
  const auto start = e2e::SteadyClock::now();
  while (e2e::SteadyClock::now() - start < watched) e2e::Pump(*session, watched);
  const e2e::Scheduled after = e2e::Scheduling(session->pid);
  record.seconds = std::chrono::duration<double>(e2e::SteadyClock::now() - start).count();
  record.wakeUps = after.wakeUps - before.wakeUps;
  record.cpuNs = after.cpuNs - before.cpuNs;
  if (before.wakeUps < 0 || after.wakeUps < 0) record.failure = "no scheduler statistics";
  if (!e2e::Send(*session, "q") || !e2e::WaitForExit(*session) || !WIFEXITED(session->status) ||
      WEXITSTATUS(session->status) != 1)
    record.failure = "\"q\" at the notice did not end the game with status 1";
  return record;
}

}  // namespace bench
