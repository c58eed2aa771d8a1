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

constexpr session::Millis watched{5000};
constexpr session::Millis settle{10};
constexpr std::string_view noticeSign = "Enlarge the terminal to play.";

}  // namespace

NoticeRecord WatchNotice(const std::string& term) {
  NoticeRecord record;
  session::SessionOptions options;
  options.term = term;
  options.columns = 80;
  options.rows = 24;
  const auto session = session::Start(options);
  if (!session) return {0, -1, -1, "the game did not start"};
  if (!session::WaitForText(*session, noticeSign)) return {0, -1, -1, "no notice"};
  for (const auto until = session::SteadyClock::now() + session::defaultDeadline;
       session::ProcessState(session->pid) != 'S';) {
    if (session::SteadyClock::now() >= until) return {0, -1, -1, "the game does not sleep"};
    session::Pump(*session, settle);
  }
  const session::Scheduled before = session::Scheduling(session->pid);
  const auto start = session::SteadyClock::now();
  while (session::SteadyClock::now() - start < watched) session::Pump(*session, watched);
  const session::Scheduled after = session::Scheduling(session->pid);
  record.seconds = std::chrono::duration<double>(session::SteadyClock::now() - start).count();
  record.wakeUps = after.wakeUps - before.wakeUps;
  record.cpuNs = after.cpuNs - before.cpuNs;
  if (before.wakeUps < 0 || after.wakeUps < 0) record.failure = "no scheduler statistics";
  if (!session::Send(*session, "q") || !session::WaitForExit(*session) ||
      !WIFEXITED(session->status) || WEXITSTATUS(session->status) != 1)
    record.failure = "\"q\" at the notice did not end the game with status 1";
  return record;
}

}  // namespace bench
