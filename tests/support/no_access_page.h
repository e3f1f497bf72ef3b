// Memory that faults on any read or write: a pointer into it shows that a value was not touched,
// and an area that ends where it begins shows any access past the area's end.
#pragma once

#include <cstddef>
#include <cstdint>

// Pages that may be read and written, room for at least `bytes` bytes, followed by a page that
// faults on any access.
class GuardedPages {
 public:
  explicit GuardedPages(std::size_t bytes);
  ~GuardedPages();
  GuardedPages(const GuardedPages&) = delete;
  GuardedPages& operator=(const GuardedPages&) = delete;

  std::uint8_t* begin() const { return begin_; }
  // One past the last byte that may be used: the first byte of the faulting page.
  std::uint8_t* limit() const { return begin_ + usableBytes_; }
  std::size_t usableBytes() const { return usableBytes_; }

 private:
  std::size_t usableBytes_;  // whole pages
  std::uint8_t* begin_;
};

// A page that faults on any read or write.
class NoAccessPage {
 public:
  NoAccessPage() : pages_(0) {}

  void* address() const { return pages_.limit(); }

 private:
  GuardedPages pages_;
};
