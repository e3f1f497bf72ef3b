// The floating-point state under which the module computes, set for the body of each entry that
// computes values and given back to the host before the entry returns.
//
// A host may call with any rounding mode, with exceptions unmasked, with flush-to-zero or
// denormals-are-zero, and on 32-bit x86 with any x87 precision. The module's values are defined
// under round to nearest with gradual underflow, and must raise no trap, so each such entry
// opens this scope first. On x86 it sets
// - MXCSR: round to nearest, every exception masked, no flush-to-zero, no denormals-are-zero;
// - on 32-bit x86 the x87 control word: every exception masked, and nothing else. The module
//   computes in SSE2 and calls no runtime maths (its logarithm, powers, sine, floor and ceil are
//   its own); what it runs on the x87, the loads and stores of doubles returned on the x87 stack,
//   no precision or rounding mode changes, so it keeps the host's precision and rounding;
// and on leaving gives back the host's MXCSR exactly (its flags included) and the host's x87
// control word and exception flags: no flag raised by the module is left behind, to trap at the
// host's next x87 instruction, and none of the host's is lost. The x87 condition codes C0 to C3,
// scratch across any call, are not kept.
//
// On AArch64 it sets FPCR: round to nearest, no flush-to-zero, no default NaN (NaNs propagate as
// on x86), every trap enable clear (cores without trapping ignore them), and the alternate
// floating-point behaviour of FEAT_AFP (FIZ, AH, NEP) off, which changes flushing, NaN handling and
// the upper lanes of scalar results; its other bits (half precision's, AArch32's) are the host's.
// On leaving it gives back the host's FPCR and FPSR exactly: the cumulative flags, the saturation
// flag that the integer conversions may raise, and AArch32's condition flags.
//
// On 32-bit ARM (VFPv3) it sets FPSCR, which holds the modes and the flags together: round to
// nearest, no flush-to-zero, no default NaN, every trap enable clear (cores without trapping
// ignore them), and the short-vector length and stride of the old VFP vector mode at 0, which the
// procedure call standard requires at every call and a broken host could leave set; the
// alternative half precision is the host's. On leaving it gives back the host's FPSCR exactly:
// its modes, the cumulative flags, the saturation flag and the comparison's condition flags.
//
// [any thread] The audio thread included: a handful of register instructions and no call. Loading a
// control register costs more than reading one, so a register is loaded only where its value
// changes: for a host that calls with the module's modes, the scope reads and compares. The x87
// status word can be written only through a whole environment (fldenv), which costs ten times
// what the rest does, so that path is taken only when the module's flags differ from the host's
// and clearing them cannot restore the host's. The asm statements clobber memory, so that no
// computation on the instance's fields or the host's values moves out of the scope.
#pragma once

#include <cstdint>

#if !defined(__x86_64__) && !defined(__i386__) && !defined(__aarch64__) && !defined(__arm__)
#error "the floating-point scope knows the x86, AArch64 and 32-bit ARM control registers only"
#endif

#if defined(__aarch64__)

class FloatingPointScope {
 public:
  FloatingPointScope() {
    __asm__ volatile("mrs %0, fpcr\n\tmrs %1, fpsr"
                     : "=r"(hostFpcr_), "=r"(hostFpsr_)
                     :
                     : "memory");
    const std::uint64_t module = hostFpcr_ & ~FPCR_MODULE_CLEARS;
    if (module != hostFpcr_) {
      __asm__ volatile("msr fpcr, %0" : : "r"(module) : "memory");
    }
  }

  ~FloatingPointScope() {
    std::uint64_t fpcr;
    std::uint64_t fpsr;
    __asm__ volatile("mrs %0, fpcr\n\tmrs %1, fpsr" : "=r"(fpcr), "=r"(fpsr) : : "memory");
    if (fpsr != hostFpsr_) {
      __asm__ volatile("msr fpsr, %0" : : "r"(hostFpsr_) : "memory");
    }
    if (fpcr != hostFpcr_) {
      __asm__ volatile("msr fpcr, %0" : : "r"(hostFpcr_) : "memory");
    }
  }

  FloatingPointScope(const FloatingPointScope&) = delete;
  FloatingPointScope& operator=(const FloatingPointScope&) = delete;

 private:
  // FPCR: FIZ (bit 0), AH (bit 1) and NEP (bit 2) of FEAT_AFP; the trap enables IOE, DZE, OFE,
  // UFE, IXE (bits 8-12) and IDE (bit 15); RMode (bits 22-23, 0 is round to nearest); FZ (bit 24)
  // and DN (bit 25).
  static constexpr std::uint64_t FPCR_MODULE_CLEARS =
      0x7 | 0x1F00 | 0x8000 | 0xC00000 | 0x1000000 | 0x2000000;
  std::uint64_t hostFpcr_;
  std::uint64_t hostFpsr_;
};

#elif defined(__arm__)

class FloatingPointScope {
 public:
  FloatingPointScope() {
    __asm__ volatile("vmrs %0, fpscr" : "=r"(hostFpscr_) : : "memory");
    const std::uint32_t module = hostFpscr_ & ~FPSCR_MODULE_CLEARS;
    if (module != hostFpscr_) {
      __asm__ volatile("vmsr fpscr, %0" : : "r"(module) : "memory");
    }
  }

  ~FloatingPointScope() {
    std::uint32_t fpscr;
    __asm__ volatile("vmrs %0, fpscr" : "=r"(fpscr) : : "memory");
    if (fpscr != hostFpscr_) {
      __asm__ volatile("vmsr fpscr, %0" : : "r"(hostFpscr_) : "memory");
    }
  }

  FloatingPointScope(const FloatingPointScope&) = delete;
  FloatingPointScope& operator=(const FloatingPointScope&) = delete;

 private:
  // FPSCR: the trap enables IOE, DZE, OFE, UFE, IXE (bits 8-12) and IDE (bit 15); Len (bits
  // 16-18) and Stride (bits 20-21); RMode (bits 22-23, 0 is round to nearest); FZ (bit 24) and DN
  // (bit 25).
  static constexpr std::uint32_t FPSCR_MODULE_CLEARS =
      0x1F00 | 0x8000 | 0x70000 | 0x300000 | 0xC00000 | 0x1000000 | 0x2000000;
  std::uint32_t hostFpscr_;
};

#else

class FloatingPointScope {
 public:
  FloatingPointScope() {
    __asm__ volatile("stmxcsr %0" : "=m"(hostMxcsr_) : : "memory");
    // The host's flags stay raised: they do not change what the module computes.
    const std::uint32_t module = MODULE_MXCSR | (hostMxcsr_ & MXCSR_FLAGS);
    if (module != hostMxcsr_) {
      __asm__ volatile("ldmxcsr %0" : : "m"(module) : "memory");
    }
#if defined(__i386__)
    __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(hostControl_), "=m"(hostStatus_) : : "memory");
    moduleControl_ = static_cast<std::uint16_t>(hostControl_ | X87_MASKS);
    if ((hostStatus_ & X87_EXCEPTION_SUMMARY) != 0) {
      // The host has an unmasked exception pending, which fldcw would deliver here. It is stored
      // without waiting and cleared; the host gets it back on leaving.
      __asm__ volatile("fnstenv %0\n\tfnclex" : "=m"(environment_) : : "memory");
      environmentSaved_ = true;
    }
    if (hostControl_ != moduleControl_) {
      __asm__ volatile("fldcw %0" : : "m"(moduleControl_) : "memory");
    }
#endif
  }

  ~FloatingPointScope() {
#if defined(__i386__)
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=m"(status) : : "memory");
    const bool sameFlags = ((status ^ hostStatus_) & X87_FLAGS) == 0;
    if (!environmentSaved_ && sameFlags) {
      if (hostControl_ != moduleControl_) {
        __asm__ volatile("fldcw %0" : : "m"(hostControl_) : "memory");
      }
    } else if (!environmentSaved_ && (hostStatus_ & X87_FLAGS) == 0) {
      __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(hostControl_) : "memory");
    } else {
      if (!environmentSaved_) {
        // The current environment with the host's control word and status word put back.
        __asm__ volatile("fnstenv %0" : "=m"(environment_) : : "memory");
        environment_.control = hostControl_;
        environment_.status = hostStatus_;
      }
      __asm__ volatile("fldenv %0" : : "m"(environment_) : "memory");
    }
#endif
    std::uint32_t mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    if (mxcsr != hostMxcsr_) {
      __asm__ volatile("ldmxcsr %0" : : "m"(hostMxcsr_) : "memory");
    }
  }

  FloatingPointScope(const FloatingPointScope&) = delete;
  FloatingPointScope& operator=(const FloatingPointScope&) = delete;

 private:
  // Every exception masked (bits 7-12), round to nearest (bits 13-14 clear), flush-to-zero (bit
  // 15) and denormals-are-zero (bit 6) off; the flags (bits 0-5) are the host's.
  static constexpr std::uint32_t MODULE_MXCSR = 0x1F80;
  static constexpr std::uint32_t MXCSR_FLAGS = 0x003F;
  std::uint32_t hostMxcsr_;

#if defined(__i386__)
  // Every exception masked (bits 0-5).
  static constexpr std::uint16_t X87_MASKS = 0x003F;
  // Status word: the exception flags (bits 0-5), the stack fault (bit 6) and the summary (bit 7),
  // which is set while an unmasked exception is pending.
  static constexpr std::uint16_t X87_FLAGS = 0x00FF;
  static constexpr std::uint16_t X87_EXCEPTION_SUMMARY = 0x0080;

  // The 28-byte environment of fnstenv and fldenv in 32-bit protected mode: each 16-bit word in
  // the low half of a 32-bit slot.
  struct X87Environment {
    std::uint16_t control;
    std::uint16_t unused1;
    std::uint16_t status;
    std::uint16_t unused2;
    std::uint32_t rest[5];  // tag word, instruction and operand pointers
  };
  static_assert(sizeof(X87Environment) == 28);

  std::uint16_t hostControl_;
  std::uint16_t hostStatus_;
  std::uint16_t moduleControl_;
  bool environmentSaved_ = false;
  X87Environment environment_;
#endif
};

#endif
