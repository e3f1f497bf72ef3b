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
}
