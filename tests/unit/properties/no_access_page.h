// A page of memory that faults on any read or write: a pointer into it shows that a value was not
// touched.
#pragma once

class NoAccessPage {
 public:
  NoAccessPage();
  ~NoAccessPage();
  NoAccessPage(const NoAccessPage&) = delete;
  NoAccessPage& operator=(const NoAccessPage&) = delete;

  void* address() const { return address_; }

 private:
  void* address_;
};
