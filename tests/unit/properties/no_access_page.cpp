/*
 * Reserves one page with no access rights from the system and gives it back in the destructor,
 * with one version for Windows and one for POSIX.
 */
#include "tests/unit/properties/no_access_page.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {
constexpr std::size_t PAGE_BYTES = 4096;
}

#ifdef _WIN32
NoAccessPage::NoAccessPage()
    : address_(VirtualAlloc(nullptr, PAGE_BYTES, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS)) {
  if (address_ == nullptr) {
    throw std::runtime_error("VirtualAlloc failed");
  }
}
NoAccessPage::~NoAccessPage() {
  VirtualFree(address_, 0, MEM_RELEASE);
}
#else
NoAccessPage::NoAccessPage()
    : address_(mmap(nullptr, PAGE_BYTES, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {
  // mmap reports failure with MAP_FAILED, not with a null pointer.
  if (address_ == MAP_FAILED) {
    throw std::runtime_error("mmap failed");
  }
}
NoAccessPage::~NoAccessPage() {
  munmap(address_, PAGE_BYTES);
}
#endif
