// The bytes of heap memory that the process holds now, from whichever allocator serves it: the
// sanitizers' own, glibc's, or, in the Win32 build, the busy blocks of every process heap. A block
// left behind by some code shows as the difference between readings before and after it.
#pragma once

#include <cstddef>

#if defined(_WIN32)
#include "tests/support/heap_census.h"
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

inline std::size_t heapBytesInUse() {
#if defined(_WIN32)
  return busyHeapBlocks().bytes;
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // every arena's chunks in use, and the blocks mapped alone
#endif
}
