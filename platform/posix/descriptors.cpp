// The standard descriptors 0 to 2, kept taken before the game opens anything of its own.
#include "platform/posix/descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

void KeepStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    // The lowest free descriptor is the closed one; a descriptor left over is not kept.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened > STDERR_FILENO) close(opened);
  }
}
