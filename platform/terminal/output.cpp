// Bytes to the terminal: sent as fast as it takes them, in waits that an ending signal cuts
// short, on a file description of the game's own.
#include "platform/terminal/output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <string_view>

#include "console/outside_end.hpp"
#include "platform/posix/signals.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// A terminal that takes nothing for this long has stopped reading (a stalled session): the
// restore gives up on it rather than hold up the end.
constexpr std::chrono::milliseconds restoreWait{1000};

int given = 1;
int own = -1;
bool borrowed = false;  // the terminal could not be opened again: its given description serves

enum class Sent { all, gone, waiting };

// A borrowed description is made non-blocking for the one write alone, and given its flags
// back straight after, so that a stalled terminal cannot hold the write up either.
ssize_t WriteSome(int fd, std::string_view bytes) {
  const int flags = fd == given && borrowed ? fcntl(fd, F_GETFL) : -1;
  const bool lent =
      flags >= 0 && (flags & O_NONBLOCK) == 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
  const ssize_t written = write(fd, bytes.data(), bytes.size());
  const int error = errno;
  if (lent) fcntl(fd, F_SETFL, flags);
  errno = error;
  return written;
}

// Writes what the terminal takes now; the bytes left are dropped from the front of the view.
Sent SendNow(int fd, std::string_view& bytes) {
  while (!bytes.empty()) {
    const ssize_t written = WriteSome(fd, bytes);
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return Sent::waiting;
    } else if (written == 0 || errno != EINTR) {
      return Sent::gone;
    }
  }
  return Sent::all;
}

}  // namespace

// Opening a pseudo-terminal's master again would make a new pseudo-terminal: only a
// terminal's own device is opened again, and only when it is the same device.
void OpenOutput(int fd) {
  given = fd;
  if (own >= 0) return;
  unsigned int number = 0;
  if (ioctl(fd, TIOCGPTN, &number) == 0) return;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  own = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  struct stat opened {};
  struct stat found {};
  if (own >= 0 && (fstat(own, &opened) != 0 || fstat(fd, &found) != 0 ||
                   opened.st_rdev != found.st_rdev || opened.st_ino != found.st_ino)) {
    close(own);
    own = -1;
  }
  borrowed = own < 0;
}

int OutputDescription() { return own >= 0 ? own : given; }

// The wait for room lets the held-back signals through: an ending one ends the game here,
// the others are answered once the frame is out.
void SendAll(const std::string& bytes) {
  std::string_view left = bytes;
  const int fd = OutputDescription();
  for (;;) {
    const Sent sent = SendNow(fd, left);
    if (sent == Sent::all) return;
    if (sent == Sent::gone) throw host::OutsideEnd{SIGHUP};
    struct pollfd output {
      fd, POLLOUT, 0
    };
    if (ppoll(&output, 1, nullptr, &WaitMask()) < 0 && errno != EINTR)
      throw host::OutsideEnd{SIGHUP};
    if (const int signal = TakeEndSignal()) throw host::OutsideEnd{signal};
  }
}

bool SendWithin(int fd, const std::string& bytes) {
  std::string_view left = bytes;
  const Clock::time_point until = Clock::now() + restoreWait;
  for (;;) {
    const Sent sent = SendNow(fd, left);
    if (sent != Sent::waiting) return sent == Sent::all;
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(until - Clock::now());
    if (wait.count() <= 0) return false;
    const struct timespec timeout {
      static_cast<time_t>(wait.count() / 1'000'000'000),
          static_cast<long>(wait.count() % 1'000'000'000)
    };
    struct pollfd output {
      fd, POLLOUT, 0
    };
    ppoll(&output, 1, &timeout, nullptr);
  }
}
