// The game's own queue of keys typed ahead: at most 15 keys, oldest first.
#include "console/key_queue.hpp"

#include <deque>
#include <utility>

#include "console/host.hpp"

namespace {

// More keys than a terminal's 4 KB input buffer holds: one call takes all that waited when
// it began, yet keys that never stop coming cannot hold up the frame.
constexpr int keysReadPerCall = 4096;

std::deque<std::string> queue;

}  // namespace

void QueueWaitingKeys() {
  for (int read = 0; read < keysReadPerCall && host::KeyWaiting(); ++read) {
    std::string key = host::TakeKey();
    // Bytes that form no key are no key for the queue either.
    if (!key.empty() && queue.size() < keyQueueCapacity) queue.push_back(std::move(key));
  }
}

bool KeyQueued() { return !queue.empty(); }

std::string TakeQueuedKey() {
  std::string key = std::move(queue.front());
  queue.pop_front();
  return key;
}

void EmptyKeyQueue() { queue.clear(); }

void DiscardWaitingKeys() {
  EmptyKeyQueue();
  host::DiscardKeys();
}
