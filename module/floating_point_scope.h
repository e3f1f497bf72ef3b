// The floating-point state under which the module computes, set for the body of each entry that
// computes values and given back to the host before the entry returns.
//
// A host may call with any rounding mode, with exceptions unmasked, with flush-to-zero or
// denormals-are-zero, and on 32-bit x86 with any x87 precision. The module's values are defined
// under round to nearest with gradual underflow, and must raise no trap, so each such entry
// opens this scope first. It saves the host's MXCSR and, on 32-bit x86, the host's whole x87
// environment (control word, status word with its flags, tag word), and sets:
// - MXCSR: round to nearest, every exception masked, no flush-to-zero, no denormals-are-zero;
// - x87: round to nearest, every exception masked, 64-bit precision (the runtime's log and pow
//   compute on the x87 stack and give the double-precision formulas' values at that precision).
// On leaving it restores exactly what it saved: the flags the module raised are not left behind,
// and the flags the host had are kept.
//
// Any thread, audio thread included: a handful of register instructions, no call. The asm
// statements clobber memory, so that no computation on the instance's fields or the host's values
// is moved out of the scope.
#pragma once

#include <cstdint>

#if !defined(__x86_64__) && !defined(__i386__)
#error "the floating-point scope knows the x86 control registers only"
#endif

class FloatingPointScope {
 public:
  FloatingPointScope() {
    __asm__ volatile("stmxcsr %0" : "=m"(hostMxcsr_) : : "memory");
    __asm__ volatile("ldmxcsr %0" : : "m"(MODULE_MXCSR) : "memory");
#if defined(__i386__)
    // fnstenv stores without waiting for a pending host exception; fninit then gives the x87
    // unit its initial state, which is the module's: control word 0x037F, no flag, empty stack.
    __asm__ volatile("fnstenv %0\n\tfninit" : "=m"(hostX87_) : : "memory");
#endif
  }
  ~FloatingPointScope() {
#if defined(__i386__)
    __asm__ volatile("fldenv %0" : : "m"(hostX87_) : "memory");
#endif
    __asm__ volatile("ldmxcsr %0" : : "m"(hostMxcsr_) : "memory");
  }
  FloatingPointScope(const FloatingPointScope&) = delete;
  FloatingPointScope& operator=(const FloatingPointScope&) = delete;

 private:
  // Every exception masked (bits 7-12), round to nearest (bits 13-14 clear), flush-to-zero (bit
  // 15) and denormals-are-zero (bit 6) off, no flag raised (bits 0-5).
  static constexpr std::uint32_t MODULE_MXCSR = 0x1F80;

  std::uint32_t hostMxcsr_;
#if defined(__i386__)
  // The 28-byte x87 environment as fnstenv stores it in 32-bit protected mode.
  struct X87Environment {
    std::uint32_t words[7];
  };
  X87Environment hostX87_;
#endif
};
