// The bytes of heap memory that the process holds now, from whichever allocator serves it: the
// sanitizers' own, glibc's, or, in the Win32 build, the busy blocks of every process heap. A block
// left behind by some code shows as the difference between readings before and after it.
#pragma once

#include <cstddef>

// GCC names the sanitizers by macros, Clang by features.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HEAP_IN_USE_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define HEAP_IN_USE_FROM_SANITIZER 1
#endif
#endif

#if defined(_WIN32)
#include "tests/support/heap_census.h"
#elif defined(HEAP_IN_USE_FROM_SANITIZER)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

inline std::size_t heapBytesInUse() {
#if defined(_WIN32)
  return busyHeapBlocks().bytes;
#elif defined(HEAP_IN_USE_FROM_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // every arena's chunks in use, and the blocks mapped alone
#endif
}
