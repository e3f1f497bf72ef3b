// Linked into the release builds alone (cmake/toolchains/bullseye-sysroot.cmake), whose programs
// and libraries carry Debian 12's C++ runtime and run on an older glibc. Each definition is
// hidden: it serves the binary it is linked into, and no other library binds to it.

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern "C" {

// libstdc++ 12 reads glibc's __libc_single_threaded (glibc 2.32 and later) to skip the atomic
// operations of reference counts while a process runs one thread. An older glibc has none: this
// one holds the value that is right in every process, "more threads may run", which keeps every
// count atomic.
__attribute__((visibility("hidden"))) char __libc_single_threaded = 0;

// std::random_device's default source calls arc4random (glibc 2.36). Nothing here draws from it,
// but the runtime's string instances pull its code in; this one reads the kernel's random numbers
// through getentropy (glibc 2.25), and ends the process where there are none, as glibc's does.
__attribute__((visibility("hidden"))) unsigned int arc4random() {
  unsigned int value = 0;
  while (getentropy(&value, sizeof value) != 0) {
    if (errno != EINTR) {
      std::abort();
    }
  }
  return value;
}

// glibc 2.29 gave pow, exp, log, exp2 and log2 new versions (without the old error handling);
// an older glibc has only the first. The link sends every call of these to __wrap_NAME
// (--wrap=NAME, cmake/toolchains/bullseye-sysroot.cmake), which calls the first version, the
// architecture's oldest (QUORVANEL_GLIBC_BASELINE: GLIBC_2.2.5, GLIBC_2.17 or GLIBC_2.4). A newer
// glibc runs the same code behind both versions; they differ in how errno is set on a range error.
#define QUORVANEL_OLD_VERSION(name, old) \
  __asm__(".symver " #old ", " #name "@" QUORVANEL_GLIBC_BASELINE)

#define QUORVANEL_OLD_MATHS(name, ...)      \
  double quorvanel_old_##name(__VA_ARGS__); \
  QUORVANEL_OLD_VERSION(name, quorvanel_old_##name);

QUORVANEL_OLD_MATHS(pow, double, double)
QUORVANEL_OLD_MATHS(exp, double)
QUORVANEL_OLD_MATHS(log, double)
QUORVANEL_OLD_MATHS(exp2, double)
QUORVANEL_OLD_MATHS(log2, double)

__attribute__((visibility("hidden"))) double __wrap_pow(double x, double y) {
  return quorvanel_old_pow(x, y);
}
__attribute__((visibility("hidden"))) double __wrap_exp(double x) {
  return quorvanel_old_exp(x);
}
__attribute__((visibility("hidden"))) double __wrap_log(double x) {
  return quorvanel_old_log(x);
}
__attribute__((visibility("hidden"))) double __wrap_exp2(double x) {
  return quorvanel_old_exp2(x);
}
__attribute__((visibility("hidden"))) double __wrap_log2(double x) {
  return quorvanel_old_log2(x);
}
}
