// The x87 precision under which the pitch conversions run.
//
// On 32-bit Windows the runtime's log and pow compute on the x87 stack, whose results depend on the
// calling thread's precision control: a host thread may run at 24 or 53 bits. The conversions run
// at 64 bits, MinGW's own default, under which their values are those of the double-precision
// formulas, and give the caller's control word back afterwards. Elsewhere the functions use SSE and
// the scope does nothing.
#pragma once

#include <cstdint>

class ExtendedX87Precision {
 public:
#if defined(__i386__)
  ExtendedX87Precision() {
    __asm__ volatile("fnstcw %0" : "=m"(saved_));
    const auto extended = static_cast<std::uint16_t>(saved_ | PRECISION_CONTROL_64_BITS);
    __asm__ volatile("fldcw %0" : : "m"(extended));
  }
  ~ExtendedX87Precision() {
    __asm__ volatile("fldcw %0" : : "m"(saved_));
  }
#else
  ExtendedX87Precision() = default;
#endif
  ExtendedX87Precision(const ExtendedX87Precision&) = delete;
  ExtendedX87Precision& operator=(const ExtendedX87Precision&) = delete;

 private:
#if defined(__i386__)
  // Bits 8 and 9 of the control word: 00 for 24 bits, 10 for 53, 11 for 64.
  static constexpr std::uint16_t PRECISION_CONTROL_64_BITS = 0x300;
  std::uint16_t saved_ = 0;
#endif
};
