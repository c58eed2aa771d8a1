// The peak resident memory of a process the benchmark started.
#pragma once

#include <sys/types.h>

// The peak resident memory of the process's image since its exec (VmHWM) in kB, -1 when
// unknown.
long PeakResidentKb(pid_t pid);
