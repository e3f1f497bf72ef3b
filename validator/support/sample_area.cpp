#include "validator/support/sample_area.h"

#include <stdexcept>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace validator {

namespace {
constexpr std::size_t PAGE = 4096;

std::size_t roundUpToPages(std::size_t bytes) {
  return (bytes + PAGE - 1) / PAGE * PAGE;
}

#if defined(_WIN32)
std::uint8_t* mapReadWrite(std::size_t bytes) {
  return static_cast<std::uint8_t*>(
      VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}
void protectNoAccess(std::uint8_t* page) {
  DWORD previous;
  if (!VirtualProtect(page, PAGE, PAGE_NOACCESS, &previous)) {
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
  if (mprotect(page, PAGE, PROT_NONE) != 0) {
    throw std::runtime_error("mprotect failed");
  }
}
void unmap(std::uint8_t* mapping, std::size_t bytes) {
  munmap(mapping, bytes);
}
#endif
}  // namespace

SampleArea::SampleArea(std::size_t capacity, AreaEnd end)
    : end_(end), mappedBytes_(roundUpToPages(capacity + GUARD_BYTES) + PAGE) {
  mapping_ = mapReadWrite(mappedBytes_);
  if (mapping_ == nullptr) {
    throw std::runtime_error("cannot map a sample area");
  }
  // The last page faults in both configurations; with guard bytes the area stops short of it.
  limit_ = mapping_ + mappedBytes_ - PAGE;
  protectNoAccess(limit_);
}

SampleArea::~SampleArea() {
  unmap(mapping_, mappedBytes_);
}

std::uint8_t* SampleArea::prepare(std::size_t bytes) {
  if (bytes + tail() > static_cast<std::size_t>(limit_ - mapping_)) {
    throw std::length_error("sample area too small");
  }
  // The start is aligned for every element type; the bytes between the area's end and the tail,
  // if any, are checked like the tail.
  const auto end = reinterpret_cast<std::uintptr_t>(limit_) - tail() - bytes;
  start_ = limit_ - (reinterpret_cast<std::uintptr_t>(limit_) - (end & ~std::uintptr_t{7}));
  bytes_ = bytes;
  for (std::size_t k = 0; k < span(); ++k) {
    start_[k] = markerByte(k);
  }
  return start_;
}

std::vector<std::uint8_t> SampleArea::observed() const {
  return {start_, limit_};
}

std::vector<std::uint8_t> SampleArea::marked() const {
  std::vector<std::uint8_t> bytes(span());
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    bytes[k] = markerByte(k);
  }
  return bytes;
}

}  // namespace validator
