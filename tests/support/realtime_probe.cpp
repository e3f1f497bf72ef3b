/*
 * Counts heap allocations and lock calls, from any thread, between start and stop. Replaced
 * allocation and lock functions call the counters, which add nothing unless armed is set. The
 * preprocessor picks one of three versions: AddressSanitizer builds count nothing, Windows builds
 * count operator new and the growth of the heap, and other builds interpose the C library's
 * functions. countsAllocations and countsLocks tell a caller whether a zero count means anything.
 */
#include "tests/support/realtime_probe.h"

#include <atomic>
#include <cstddef>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROBE_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro and Clang through __has_feature. A compiler that
// offers both is fine, since the two definitions are identical.
#define PROBE_UNDER_ASAN 1
#endif

namespace {
std::atomic<bool> armed{false};
std::atomic<long> allocationCount{0};
std::atomic<long> lockCount{0};

// Marked maybe_unused because the AddressSanitizer version calls neither counter and the Windows
// version does not call countLock.
[[maybe_unused]] void countAllocation() {
  if (armed.load()) {
    allocationCount.fetch_add(1);
  }
}
[[maybe_unused]] void countLock() {
  if (armed.load()) {
    lockCount.fetch_add(1);
  }
}
}  // namespace

#if defined(PROBE_UNDER_ASAN)

bool realtime_probe::countsAllocations() {
  return false;
}
bool realtime_probe::countsLocks() {
  return false;
}
void realtime_probe::start() {}
ProbeCounts realtime_probe::stop() {
  return {};
}

#elif defined(_WIN32)

#include <cstdlib>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "tests/support/heap_census.h"

namespace {
long heapBlocksAtStart = 0;

long busyBlocks() {
  return static_cast<long>(busyHeapBlocks().blocks);
}

void* countedNew(std::size_t size) {
  countAllocation();
  // malloc may return null for a size of 0, which would look like a failure here, so at least one
  // byte is requested.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}
}  // namespace

void* operator new(std::size_t size) {
  return countedNew(size);
}
void* operator new[](std::size_t size) {
  return countedNew(size);
}
// The nothrow form reports failure by returning null, so it cannot go through countedNew, which
// throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  countAllocation();
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

bool realtime_probe::countsAllocations() {
  return true;
}
bool realtime_probe::countsLocks() {
  return false;
}

// The heap is measured before arming, so allocations made by the census itself are not counted.
void realtime_probe::start() {
  allocationCount = 0;
  heapBlocksAtStart = busyBlocks();
  armed = true;
}

ProbeCounts realtime_probe::stop() {
  armed = false;
  // Growth in busy blocks reveals allocations that bypass operator new and are still held. A
  // negative difference counts as 0, so frees cannot cancel counted allocations: 3 counted with 5
  // fewer blocks gives 3, not -2.
  const long held = busyBlocks() - heapBlocksAtStart;
  return {allocationCount.load() + (held > 0 ? held : 0), 0};
}

#else

#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

#include <cerrno>
#include <ctime>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

// Forwards to glibc's internal entry point instead of looking up the next malloc with dlsym, which
// may itself allocate and so come back here. free needs no replacement, because the blocks still
// come from glibc's allocator.
void* malloc(std::size_t size) noexcept {
  countAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  countAllocation();
  return __libc_calloc(count, size);
}
// Counts every call, even one that shrinks the block or leaves it in place.
void* realloc(void* block, std::size_t size) noexcept {
  countAllocation();
  return __libc_realloc(block, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  countAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  countAllocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
  countAllocation();
  *block = __libc_memalign(alignment, size);
  // posix_memalign reports failure through its return value, so a null block becomes ENOMEM here.
  return *block == nullptr ? ENOMEM : 0;
}
}

// Each lock or wait function counts the call and goes on to the C library's own, looked up before
// main so that no lookup happens inside a counting window.
#define COUNTED_LOCK(name, parameters, arguments)                                                 \
  namespace {                                                                                     \
  using name##_function = int(*) parameters;                                                      \
  const name##_function real_##name = reinterpret_cast<name##_function>(dlsym(RTLD_NEXT, #name)); \
  }                                                                                               \
  extern "C" int name parameters noexcept {                                                       \
    countLock();                                                                                  \
    return real_##name arguments;                                                                 \
  }

// The count is taken before the real call, so a try or timed variant that fails to get its lock
// counts as well.
COUNTED_LOCK(pthread_mutex_lock, (pthread_mutex_t * m), (m))
COUNTED_LOCK(pthread_mutex_trylock, (pthread_mutex_t * m), (m))
COUNTED_LOCK(pthread_mutex_timedlock, (pthread_mutex_t * m, const timespec* t), (m, t))
COUNTED_LOCK(pthread_rwlock_rdlock, (pthread_rwlock_t * l), (l))
COUNTED_LOCK(pthread_rwlock_wrlock, (pthread_rwlock_t * l), (l))
COUNTED_LOCK(pthread_rwlock_tryrdlock, (pthread_rwlock_t * l), (l))
COUNTED_LOCK(pthread_rwlock_trywrlock, (pthread_rwlock_t * l), (l))
COUNTED_LOCK(pthread_spin_lock, (pthread_spinlock_t * l), (l))
COUNTED_LOCK(pthread_spin_trylock, (pthread_spinlock_t * l), (l))
COUNTED_LOCK(pthread_cond_wait, (pthread_cond_t * c, pthread_mutex_t* m), (c, m))
COUNTED_LOCK(pthread_cond_timedwait, (pthread_cond_t * c, pthread_mutex_t* m, const timespec* t),
             (c, m, t))
COUNTED_LOCK(sem_wait, (sem_t * s), (s))
COUNTED_LOCK(sem_trywait, (sem_t * s), (s))
COUNTED_LOCK(sem_timedwait, (sem_t * s, const timespec* t), (s, t))

bool realtime_probe::countsAllocations() {
  return true;
}
bool realtime_probe::countsLocks() {
  return true;
}

// The counters are cleared before arming, so nothing counted in the new window is wiped.
void realtime_probe::start() {
  allocationCount = 0;
  lockCount = 0;
  armed = true;
}

// Disarming comes first, so allocations and locks made after this point, including the caller's
// own handling of the result, stay out of the counts.
ProbeCounts realtime_probe::stop() {
  armed = false;
  return {allocationCount.load(), lockCount.load()};
}

#endif
