// Counts the heap allocations and lock acquisitions that any code in the process makes through an
// import table, on any thread, between start() and stop().
//
// While a probe lives, every entry of every loaded module's import address table (the test, the
// DLL under test, the C runtime and the system's own DLLs) that points at one of the counted
// functions points at a counting stand-in instead, which goes on to the function; the destructor
// puts the entries back. Counted: the heap functions of ntdll and kernel32 (RtlAllocateHeap,
// HeapAlloc, LocalAlloc, GlobalAlloc, VirtualAlloc and the reallocations), malloc, calloc and
// realloc of msvcrt, and the critical-section and slim reader/writer lock functions. A call that
// stays inside one system DLL without going through an import table is not seen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

struct ImportCounts {
  long allocations = 0;
  long locks = 0;
};

class ImportProbe {
 public:
  ImportProbe();
  ~ImportProbe();
  ImportProbe(const ImportProbe&) = delete;
  ImportProbe& operator=(const ImportProbe&) = delete;

  // How many import-table entries the probe rewrote.
  std::size_t hookedEntries() const { return patches_.size(); }

  static void start();
  static ImportCounts stop();

 private:
  struct Patch {
    std::uint32_t* entry;
    std::uint32_t original;
  };
  std::vector<Patch> patches_;
};
