/*
 * Fills the feature words on x86, each left 0 where it cannot be read, so predicates needing its
 * bits fail.
 */
#include "dispatch/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)

#include <cpuid.h>

CpuFeatures cpuFeatures() {
  CpuFeatures f;
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) {
    return f;
  }
  f.leaf1Ecx = c;
  // XGETBV faults unless the OS has enabled it.
  if ((c & cpuid::OSXSAVE) != 0) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    // ECX = 0 selects XCR0, which returns split across EDX:EAX.
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    f.xcr0 = (static_cast<std::uint64_t>(high) << 32) | low;
  }
  // This reuses a to d, so leaf 1's ECX must be consumed first.
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d) != 0) {
    f.leaf7Ebx = b;
  }
  return f;
}

#elif defined(__aarch64__) || defined(__arm__)

CpuFeatures cpuFeatures() {
  return {};
}

#endif
