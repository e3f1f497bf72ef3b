// The block functions of each instruction set, each compiled in a translation unit of its own.
#pragma once

#include <cstddef>

// [any thread] No allocation, no lock, no system call.
#if defined(__x86_64__) || defined(__i386__)
void sineBlockSse2(const double* in, double* out, std::size_t count);
void sineBlockAvx2(const double* in, double* out, std::size_t count);
void sineBlockAvx2Fma(const double* in, double* out, std::size_t count);
#if defined(__x86_64__)
void sineBlockAvx512(const double* in, double* out, std::size_t count);
#endif
#elif defined(__aarch64__)
void sineBlockNeon(const double* in, double* out, std::size_t count);
#elif defined(__arm__)
void sineBlockVfp(const double* in, double* out, std::size_t count);
#else
#error "the sine has no block functions for this processor"
#endif
