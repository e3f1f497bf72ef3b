// MPFR keeps per-thread caches (the bits of pi and of log 2 among them) that a thread leaves
// behind when it ends. Each thread that calls MPFR through the tests' support frees its own as it
// ends: call releaseMpfrCachesAtThreadEnd() before the first MPFR call of an entry.
#pragma once

#include <mpfr.h>

class MpfrThreadCacheRelease {
 public:
  MpfrThreadCacheRelease() = default;
  ~MpfrThreadCacheRelease() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
  MpfrThreadCacheRelease(const MpfrThreadCacheRelease&) = delete;
  MpfrThreadCacheRelease& operator=(const MpfrThreadCacheRelease&) = delete;
};

inline void releaseMpfrCachesAtThreadEnd() {
  thread_local const MpfrThreadCacheRelease release;
  static_cast<void>(release);
}
