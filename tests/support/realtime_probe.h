// Counts, between start() and stop(), the heap allocations and lock calls made by the code under
// test on any thread.
//
// Natively the test executable interposes the allocation functions (malloc, calloc, realloc and
// the aligned forms, which operator new and the dynamic loader's TLS blocks go through as well)
// and the pthread lock and wait functions. In the Windows build it replaces operator new and
// counts the busy blocks of every process heap, which shows any block still held at stop(),
// whoever allocated it (the C runtime, emutls, the system); locks are not counted there. Under
// AddressSanitizer, which brings its own allocator and interceptors, nothing is counted.
#pragma once

struct ProbeCounts {
  long allocations = 0;
  long locks = 0;
};

namespace realtime_probe {

bool countsAllocations();
bool countsLocks();

void start();
ProbeCounts stop();

}  // namespace realtime_probe
