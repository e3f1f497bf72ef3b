// Records the floating-point exceptions that trap while it lives, instead of letting them end the
// test: each trap is counted, and the trapping thread goes on with every exception masked and no
// flag pending, so the instruction runs again and gives its masked result.
//
// Windows (and Wine): a vectored exception handler, which sees STATUS_FLOAT_MULTIPLE_TRAPS and the
// other floating-point codes. Linux: a SIGFPE handler. Either edits the trapping thread's saved
// MXCSR and x87 words, on AArch64 its saved FPCR (trap enables cleared) and FPSR (flags cleared),
// on 32-bit ARM its saved FPSCR (both). qemu, and most ARM cores, never trap: there the recorder
// counts nothing.
#pragma once

#include <atomic>
#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <ucontext.h>
#if defined(__aarch64__)
#include <asm/sigcontext.h>
#endif
#endif

class FpTrapRecorder {
 public:
  FpTrapRecorder() {
    traps_ = 0;
    firstCode_ = 0;
#if defined(_WIN32)
    handler_ = AddVectoredExceptionHandler(1, &onException);
#else
    struct sigaction action {};
    action.sa_sigaction = &onSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previous_);
#endif
  }
  ~FpTrapRecorder() {
#if defined(_WIN32)
    RemoveVectoredExceptionHandler(handler_);
#else
    sigaction(SIGFPE, &previous_, nullptr);
#endif
  }
  FpTrapRecorder(const FpTrapRecorder&) = delete;
  FpTrapRecorder& operator=(const FpTrapRecorder&) = delete;

  // Traps since construction or the last clear(), and the code of the first: the exception code
  // on Windows (0xC00002B5 for an SSE trap), the si_code of SIGFPE on Linux.
  int traps() const {
    return traps_;
  }
  std::uint32_t firstCode() const {
    return firstCode_;
  }
  void clear() {
    traps_ = 0;
    firstCode_ = 0;
  }

 private:
  // MXCSR: every mask bit (7-12) set, every flag (0-5) clear. x87: every mask bit (0-5) of the
  // control word set; the flags, the summary and the busy bit of the status word clear.
  static constexpr std::uint32_t MXCSR_MASKS = 0x1F80;
  static constexpr std::uint32_t MXCSR_FLAGS = 0x003F;
  static constexpr std::uint16_t X87_MASKS = 0x003F;
  static constexpr std::uint16_t X87_FLAGS = 0x80FF;
  // AArch64: FPCR's trap enables (bits 8-12 and 15), FPSR's cumulative flags (bits 0-4 and 7);
  // 32-bit ARM's FPSCR has both at the same bits.
  static constexpr std::uint32_t FPCR_TRAP_ENABLES = 0x9F00;
  static constexpr std::uint32_t FPSR_FLAGS = 0x009F;
#if defined(__arm__)
  // 32-bit ARM Linux: the signal frame's coprocessor records follow one another in uc_regspace,
  // each headed by its magic and size, up to a record of magic 0. The VFP one (the kernel's
  // struct vfp_sigframe) holds the 32 double registers and then FPSCR.
  static constexpr unsigned long VFP_MAGIC = 0x56465001;
  struct VfpRecord {
    unsigned long magic;
    unsigned long size;
    unsigned long long registers[32];
    unsigned long fpscr;
  };
#endif

  static void record(std::uint32_t code) {
    if (traps_++ == 0) {
      firstCode_ = code;
    }
  }

#if defined(_WIN32)
  static LONG CALLBACK onException(EXCEPTION_POINTERS* info) {
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    const bool floatingPoint =
        (code >= EXCEPTION_FLT_DENORMAL_OPERAND && code <= EXCEPTION_FLT_UNDERFLOW) ||
        code == STATUS_FLOAT_MULTIPLE_FAULTS || code == STATUS_FLOAT_MULTIPLE_TRAPS;
    if (!floatingPoint) {
      return EXCEPTION_CONTINUE_SEARCH;
    }
    record(code);
    CONTEXT* const context = info->ContextRecord;
#if defined(__i386__)
    // ExtendedRegisters is the FXSAVE image: the x87 words at 0 and 2, MXCSR at 24.
    auto* const image = context->ExtendedRegisters;
    std::uint32_t mxcsr;
    std::uint16_t control;
    std::uint16_t status;
    __builtin_memcpy(&mxcsr, image + 24, sizeof mxcsr);
    __builtin_memcpy(&control, image + 0, sizeof control);
    __builtin_memcpy(&status, image + 2, sizeof status);
    mxcsr = (mxcsr | MXCSR_MASKS) & ~MXCSR_FLAGS;
    control = static_cast<std::uint16_t>(control | X87_MASKS);
    status = static_cast<std::uint16_t>(status & ~X87_FLAGS);
    __builtin_memcpy(image + 24, &mxcsr, sizeof mxcsr);
    __builtin_memcpy(image + 0, &control, sizeof control);
    __builtin_memcpy(image + 2, &status, sizeof status);
    context->FloatSave.ControlWord = control;
    context->FloatSave.StatusWord = status;
#else
    context->MxCsr = (context->MxCsr | MXCSR_MASKS) & ~MXCSR_FLAGS;
    context->FltSave.MxCsr = context->MxCsr;
#endif
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  static inline void* handler_ = nullptr;
#else
  static void onSignal(int, siginfo_t* info, void* raw) {
    record(static_cast<std::uint32_t>(info->si_code));
    auto* const context = static_cast<ucontext_t*>(raw);
#if defined(__aarch64__)
    // The signal frame's records follow one another in __reserved, each headed by its magic and
    // size, up to a record of magic 0; the FP/SIMD one holds FPSR and FPCR.
    for (auto* record = reinterpret_cast<unsigned char*>(context->uc_mcontext.__reserved);;) {
      auto* const head = reinterpret_cast<_aarch64_ctx*>(record);
      if (head->magic == 0 || head->size == 0) {
        break;
      }
      if (head->magic == FPSIMD_MAGIC) {
        auto* const fpsimd = reinterpret_cast<fpsimd_context*>(record);
        fpsimd->fpcr &= ~FPCR_TRAP_ENABLES;
        fpsimd->fpsr &= ~FPSR_FLAGS;
        break;
      }
      record += head->size;
    }
#elif defined(__arm__)
    for (auto* record = reinterpret_cast<unsigned char*>(context->uc_regspace);;) {
      auto* const head = reinterpret_cast<VfpRecord*>(record);
      if (head->magic == 0 || head->size == 0) {
        break;
      }
      if (head->magic == VFP_MAGIC) {
        head->fpscr &= ~static_cast<unsigned long>(FPCR_TRAP_ENABLES | FPSR_FLAGS);
        break;
      }
      record += head->size;
    }
#else
    auto* const fpu = context->uc_mcontext.fpregs;
    fpu->mxcsr = (fpu->mxcsr | MXCSR_MASKS) & ~MXCSR_FLAGS;
    fpu->cwd = static_cast<std::uint16_t>(fpu->cwd | X87_MASKS);
    fpu->swd = static_cast<std::uint16_t>(fpu->swd & ~X87_FLAGS);
#endif
  }
  struct sigaction previous_ {};
#endif

  static inline std::atomic<int> traps_{0};
  static inline std::atomic<std::uint32_t> firstCode_{0};
};
