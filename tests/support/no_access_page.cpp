#include "tests/support/no_access_page.h"

#include <stdexcept>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t PAGE_BYTES = 4096;

std::size_t roundUpToPages(std::size_t bytes) {
  return (bytes + PAGE_BYTES - 1) / PAGE_BYTES * PAGE_BYTES;
}

#if defined(_WIN32)
std::uint8_t* mapReadWrite(std::size_t bytes) {
  return static_cast<std::uint8_t*>(
      VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}
void protectNoAccess(std::uint8_t* page) {
  DWORD previous;
  if (!VirtualProtect(page, PAGE_BYTES, PAGE_NOACCESS, &previous)) {
    throw std::runtime_error("VirtualProtect failed");
  }
}
void unmap(std::uint8_t* mapping, std::size_t) {
  VirtualFree(mapping, 0, MEM_RELEASE);
}
#else
std::uint8_t* mapReadWrite(std::size_t bytes) {
  void* const mapping =
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return mapping == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(mapping);
}
void protectNoAccess(std::uint8_t* page) {
  if (mprotect(page, PAGE_BYTES, PROT_NONE) != 0) {
    throw std::runtime_error("mprotect failed");
  }
}
void unmap(std::uint8_t* mapping, std::size_t bytes) {
  munmap(mapping, bytes);
}
#endif

}  // namespace

GuardedPages::GuardedPages(std::size_t bytes)
    : usableBytes_(roundUpToPages(bytes)), begin_(mapReadWrite(usableBytes_ + PAGE_BYTES)) {
  if (begin_ == nullptr) {
    throw std::runtime_error("cannot map guarded pages");
  }
  try {
    protectNoAccess(limit());
  } catch (...) {
    unmap(begin_, usableBytes_ + PAGE_BYTES);
    throw;
  }
}

GuardedPages::~GuardedPages() {
  unmap(begin_, usableBytes_ + PAGE_BYTES);
}
