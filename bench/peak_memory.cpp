// The peak resident memory of a process, read from /proc.
#include "bench/peak_memory.hpp"

#include <fstream>
#include <limits>
#include <string>

long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string name;
  while (status >> name) {
    long kb = 0;
    if (name == "VmHWM:" && status >> kb) return kb;
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return -1;
}
