// The real game at the notice of a terminal one row short, 80x24, that cannot grow: what it
// costs while it waits.
#pragma once

#include <string>

namespace bench {

struct NoticeRecord {
  double seconds = 0;    // how long the wait was watched
  long wakeUps = -1;     // times the game was put on a CPU meanwhile
  long long cpuNs = -1;  // the CPU it used meanwhile
  std::string failure;   // how the game went wrong; empty when it waited and left as it should
};

NoticeRecord WatchNotice(const std::string& term);

}  // namespace bench
