// The floating-point control state of the calling thread, read and set as a host may leave it:
// on x86 MXCSR, and on 32-bit x86 the x87 control and status words as well; on AArch64 FPCR and
// FPSR; on 32-bit ARM FPSCR, which holds both.
//
// Nothing here computes with floating-point values, so it can run while every exception is
// unmasked; the reads and writes go straight to the registers.
#pragma once

#include <cstdint>
#include <ostream>

#if defined(__aarch64__)

struct FpControlWords {
  std::uint64_t fpcr = 0;
  std::uint64_t fpsr = 0;

  friend bool operator==(const FpControlWords&, const FpControlWords&) = default;
  friend std::ostream& operator<<(std::ostream& out, const FpControlWords& words) {
    return out << std::hex << "FPCR 0x" << words.fpcr << ", FPSR 0x" << words.fpsr << std::dec;
  }
};

inline FpControlWords readFpControlWords() {
  FpControlWords words;
  __asm__ volatile("mrs %0, fpcr\n\tmrs %1, fpsr"
                   : "=r"(words.fpcr), "=r"(words.fpsr)
                   :
                   : "memory");
  return words;
}

inline void restoreFpControlWords(const FpControlWords& words) {
  __asm__ volatile("msr fpcr, %0\n\tmsr fpsr, %1" : : "r"(words.fpcr), "r"(words.fpsr) : "memory");
}

#elif defined(__arm__)

struct FpControlWords {
  std::uint32_t fpscr = 0;

  friend bool operator==(const FpControlWords&, const FpControlWords&) = default;
  friend std::ostream& operator<<(std::ostream& out, const FpControlWords& words) {
    return out << std::hex << "FPSCR 0x" << words.fpscr << std::dec;
  }
};

inline FpControlWords readFpControlWords() {
  FpControlWords words;
  __asm__ volatile("vmrs %0, fpscr" : "=r"(words.fpscr) : : "memory");
  return words;
}

inline void restoreFpControlWords(const FpControlWords& words) {
  __asm__ volatile("vmsr fpscr, %0" : : "r"(words.fpscr) : "memory");
}

#else

struct FpControlWords {
  // The x87 condition codes C0 to C3 (bits 8, 9, 10 and 14), which are scratch across any call,
  // are left out of the status word.
  static constexpr std::uint16_t X87_STATUS_KEPT = 0xB8FF;

  std::uint32_t mxcsr = 0;
  std::uint16_t x87Control = 0;  // 0 off 32-bit x86
  std::uint16_t x87Status = 0;   // 0 off 32-bit x86; without the condition codes

  friend bool operator==(const FpControlWords&, const FpControlWords&) = default;
  friend std::ostream& operator<<(std::ostream& out, const FpControlWords& words) {
    return out << std::hex << "MXCSR 0x" << words.mxcsr << ", x87 CW 0x" << words.x87Control
               << ", x87 SW 0x" << words.x87Status << std::dec;
  }
};

inline FpControlWords readFpControlWords() {
  FpControlWords words;
  __asm__ volatile("stmxcsr %0" : "=m"(words.mxcsr) : : "memory");
#if defined(__i386__)
  __asm__ volatile("fnstcw %0" : "=m"(words.x87Control) : : "memory");
  __asm__ volatile("fnstsw %0" : "=m"(words.x87Status) : : "memory");
  words.x87Status &= FpControlWords::X87_STATUS_KEPT;
#endif
  return words;
}

inline void restoreFpControlWords(const FpControlWords& words) {
  __asm__ volatile("ldmxcsr %0" : : "m"(words.mxcsr) : "memory");
#if defined(__i386__)
  __asm__ volatile("fnclex" : : : "memory");
  __asm__ volatile("fldcw %0" : : "m"(words.x87Control) : "memory");
#endif
}

#if defined(__i386__)
inline void setX87ControlWord(std::uint16_t word) {
  __asm__ volatile("fldcw %0" : : "m"(word) : "memory");
}
#endif

#endif

// The thread's control words as they were when it was made, given back when it ends (on 32-bit
// x86 with the x87 flags cleared).
class SavedFpControlWords {
 public:
  SavedFpControlWords() : words_(readFpControlWords()) {}
  ~SavedFpControlWords() { restoreFpControlWords(words_); }
  SavedFpControlWords(const SavedFpControlWords&) = delete;
  SavedFpControlWords& operator=(const SavedFpControlWords&) = delete;

 private:
  FpControlWords words_;
};

#if defined(__aarch64__)

// The hardest state a host can call with: round toward zero, flush-to-zero, default NaN, every
// trap enabled (a core without trapping keeps them clear), the alternate behaviour of FEAT_AFP
// (kept only where the core has it), and the inexact flag already raised, as any host's
// computations leave it. The x86 flags of the other form have no AArch64 counterpart and are
// ignored. Everything the scope found comes back when it ends.
class HostileFpEnvironment {
 public:
  // FPCR: FIZ, AH, NEP (bits 0-2), the trap enables (bits 8-12 and 15), round toward zero (bits
  // 22-23), flush-to-zero (bit 24), default NaN (bit 25).
  static constexpr std::uint64_t FPCR = 0x7 | 0x1F00 | 0x8000 | 0xC00000 | 0x1000000 | 0x2000000;
  // FPSR: the inexact flag (bit 4).
  static constexpr std::uint64_t FPSR = 0x10;

  explicit HostileFpEnvironment(std::uint16_t = 0, bool = false) {
    const std::uint64_t fpcr = FPCR;
    const std::uint64_t fpsr = FPSR;
    __asm__ volatile("msr fpsr, %0\n\tmsr fpcr, %1" : : "r"(fpsr), "r"(fpcr) : "memory");
  }

 private:
  SavedFpControlWords saved_;
};

// The cleanest state a host can call with: FPCR and FPSR zero, so round to nearest, no trap, and
// no flag raised. Whatever flag the module leaves behind shows in the host's FPSR.
class CleanFpEnvironment {
 public:
  CleanFpEnvironment() {
    const std::uint64_t zero = 0;
    __asm__ volatile("msr fpsr, %0\n\tmsr fpcr, %0" : : "r"(zero) : "memory");
  }

 private:
  SavedFpControlWords saved_;
};

#elif defined(__arm__)

// The hardest state a host can call with: round toward zero, flush-to-zero, default NaN, every
// trap enabled (a core without trapping, and qemu, keep them clear), the alternative half
// precision, and the inexact flag, the saturation flag and the condition flags already raised, as
// a host's computations and comparisons leave them. The short-vector length and stride stay 0: the
// test's own code between here and the call could not run with them set. The x86 flags of the
// other form have no ARM counterpart and are ignored. Everything the scope found comes back when
// it ends.
class HostileFpEnvironment {
 public:
  // FPSCR: the inexact flag (bit 4), the trap enables (bits 8-12 and 15), round toward zero (bits
  // 22-23), flush-to-zero (bit 24), default NaN (bit 25), alternative half precision (bit 26), the
  // saturation flag (bit 27) and the condition flags N, Z, C, V (bits 28-31).
  static constexpr std::uint32_t FPSCR = 0x10 | 0x1F00 | 0x8000 | 0xC00000 | 0x1000000 | 0x2000000 |
                                         0x4000000 | 0x8000000 | 0xF0000000;

  explicit HostileFpEnvironment(std::uint16_t = 0, bool = false) {
    const std::uint32_t fpscr = FPSCR;
    __asm__ volatile("vmsr fpscr, %0" : : "r"(fpscr) : "memory");
  }

 private:
  SavedFpControlWords saved_;
};

// The cleanest state a host can call with: FPSCR zero, so round to nearest, no trap, and no flag
// raised. Whatever flag the module leaves behind shows in the host's FPSCR.
class CleanFpEnvironment {
 public:
  CleanFpEnvironment() {
    const std::uint32_t zero = 0;
    __asm__ volatile("vmsr fpscr, %0" : : "r"(zero) : "memory");
  }

 private:
  SavedFpControlWords saved_;
};

#else

// The hardest state a host can call with: round toward zero, every exception unmasked,
// flush-to-zero and denormals-are-zero, the precision flag already raised (as any host's
// computations leave it), and on 32-bit x86 an x87 unit at 24-bit precision, round toward zero
// and every exception unmasked. Its x87 status word has the flags `x87Raised` raised: masked in
// the control word, so that nothing is pending, or, with `x87Pending`, unmasked and pending, to
// trap at the next x87 instruction that waits. Everything the scope found comes back when it ends.
class HostileFpEnvironment {
 public:
  // MXCSR: flush-to-zero (bit 15), round toward zero (bits 13-14), no exception masked (bits
  // 7-12), denormals-are-zero (bit 6), the precision flag (bit 5).
  static constexpr std::uint32_t MXCSR = 0x8000 | 0x6000 | 0x0040 | 0x0020;
  // x87 control word: round toward zero (bits 10-11), 24-bit precision (bits 8-9 clear), no
  // exception masked (bits 0-5 clear); bit 6 is reserved and reads as 1.
  static constexpr std::uint16_t X87_CONTROL = 0x0C00 | 0x0040;
  // x87 exception flags (bits 0-5), as raised and as masked alike.
  static constexpr std::uint16_t X87_ZERO_DIVIDE = 0x0004;

  explicit HostileFpEnvironment(std::uint16_t x87Raised = 0, bool x87Pending = false) {
    std::uint32_t mxcsr = MXCSR;
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
#if defined(__i386__)
    // fldenv loads the words as they stand, the pending state included: the summary (bit 7) and
    // the busy bit (bit 15) go with unmasked flags.
    std::uint16_t environment[14];
    __asm__ volatile("fnstenv %0" : "=m"(environment) : : "memory");
    environment[0] = static_cast<std::uint16_t>(X87_CONTROL | (x87Pending ? 0 : x87Raised));
    environment[2] = static_cast<std::uint16_t>((environment[2] & ~0x80FF) | x87Raised |
                                                (x87Pending && x87Raised != 0 ? 0x8080 : 0));
    __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
#else
    static_cast<void>(x87Raised);
    static_cast<void>(x87Pending);
#endif
  }

 private:
  SavedFpControlWords saved_;
};

// The cleanest state a host can call with: MXCSR at its power-on value (every exception masked,
// round to nearest, no flag raised) and on 32-bit x86 the x87 unit as fninit leaves it, with no
// flag raised either. Whatever flag the module leaves behind shows in the host's words.
class CleanFpEnvironment {
 public:
  static constexpr std::uint32_t MXCSR = 0x1F80;
  // Every exception masked, 64-bit precision, round to nearest.
  static constexpr std::uint16_t X87_CONTROL = 0x037F;

  CleanFpEnvironment() {
    std::uint32_t mxcsr = MXCSR;
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
#if defined(__i386__)
    __asm__ volatile("fnclex" : : : "memory");
    setX87ControlWord(X87_CONTROL);
#endif
  }

 private:
  SavedFpControlWords saved_;
};

#endif
