// Exit statuses, CPU time and /proc fields of a process; terminal modes field by field.
#include "harness/session/process_info.hpp"

#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace session {
namespace {

// One field of the process's /proc status, without its name.
std::string StatusField(pid_t pid, std::string_view name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon right after the name is needed so that a name doesn't match a longer field
    // beginning with it: "Vm" would not match "VmRSS:". What is returned keeps its leading blanks
    // and its unit.
    if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':') {
      return line.substr(name.size() + 1);
    }
  }
  return "";
}

bool SignalBitSet(pid_t pid, std::string_view field, int signal) {
  const std::string mask = StatusField(pid, field);
  // An empty field means the process is gone, which counts as no signal set.
  if (mask.empty()) return false;
  // The mask is hexadecimal, with signal n at bit n - 1: SIGTERM is 15, so bit 14, and a mask
  // ending in 4000 has it set. stoull skips the tab before the digits.
  return ((std::stoull(mask, nullptr, 16) >> (signal - 1)) & 1U) != 0;
}

}  // namespace

std::string ModeDifference(const termios& before, const termios& after) {
  std::ostringstream out;
  out << std::hex;
  const auto flag = [&](const char* name, tcflag_t a, tcflag_t b) {
    if (a != b) out << name << " 0x" << a << " -> 0x" << b << "; ";
  };
  flag("c_iflag", before.c_iflag, after.c_iflag);
  flag("c_oflag", before.c_oflag, after.c_oflag);
  flag("c_cflag", before.c_cflag, after.c_cflag);
  flag("c_lflag", before.c_lflag, after.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i) {
    if (before.c_cc[i] != after.c_cc[i]) {
      // The index is printed in decimal, then the stream goes back to hex. A cc_t is an unsigned
      // char, so without int{} the raw character would be printed.
      out << "c_cc[" << std::dec << i << "] 0x" << std::hex << int{before.c_cc[i]} << " -> 0x"
          << int{after.c_cc[i]} << "; ";
    }
  }
  return out.str();
}

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    return "died of signal " + std::to_string(WTERMSIG(status)) + " (" +
           strsignal(WTERMSIG(status)) + ")";
  }
  // Reached for a status that is neither an exit nor a death, such as a stop.
  return "has wait status " + std::to_string(status);
}

double CpuSeconds(const rusage& usage) {
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long ResidentKb(pid_t pid) {
  const std::string field = StatusField(pid, "VmRSS");
  // stol skips the blanks and ends at the unit, so "  5120 kB" gives 5120. A zombie has no VmRSS
  // line and also gives -1.
  return field.empty() ? -1 : std::stol(field);
}

Scheduled Scheduling(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  Scheduled scheduled;
  long waitingNs = 0;
  // A failed read returns a fresh Scheduled, so both fields are -1 and no half-filled record gets
  // out.
  if (!(in >> scheduled.cpuNs >> waitingNs >> scheduled.wakeUps)) return {};
  return scheduled;
}

char ProcessState(pid_t pid) {
  const std::string field = StatusField(pid, "State");
  // The field reads like "\tS (sleeping)", and its first non-blank is the letter.
  const auto letter = field.find_first_not_of(" \t");
  return letter == std::string::npos ? '?' : field[letter];
}

bool SignalPending(pid_t pid, int signal) {
  // SigPnd holds signals aimed at the thread, ShdPnd those aimed at the whole process, where kill
  // puts them.
  return SignalBitSet(pid, "SigPnd", signal) || SignalBitSet(pid, "ShdPnd", signal);
}

}  // namespace session
