// The busy blocks of every heap of the process and their bytes, in the Win32 build: a block still
// held after some code has run shows, whoever allocated it (the C runtime, emutls, the system).
#pragma once

#include <windows.h>

#include <cstddef>

struct HeapCensus {
  std::size_t blocks = 0;
  std::size_t bytes = 0;
};

// Each heap is locked while it is walked. Allocates nothing.
inline HeapCensus busyHeapBlocks() {
  HeapCensus census;
  HANDLE heaps[256];
  const DWORD heapCount = GetProcessHeaps(256, heaps);
  for (DWORD h = 0; h < heapCount && h < 256; ++h) {
    HeapLock(heaps[h]);
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[h], &entry)) {
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
        census.bytes += entry.cbData;
        ++census.blocks;
      }
    }
    HeapUnlock(heaps[h]);
  }
  return census;
}
