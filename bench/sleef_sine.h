// SLEEF's double-precision sines over a block, at each vector width SLEEF builds for x86: the
// peers of the sine benchmark. Each width's loops are compiled for their own instruction set
// (bench/sleef_sine.cpp, once per set); call one only where the processor has that set.
#pragma once

#include <cstddef>

using SleefBlock = void (*)(const double* in, double* out, std::size_t count);

// Two lanes, SSE2.
void sleefSineU10Sse2(const double* in, double* out, std::size_t count);
void sleefSineU35Sse2(const double* in, double* out, std::size_t count);
// Four lanes, AVX without fused multiply-add.
void sleefSineU10Avx(const double* in, double* out, std::size_t count);
void sleefSineU35Avx(const double* in, double* out, std::size_t count);
// Four lanes, AVX2 with fused multiply-add.
void sleefSineU10Avx2(const double* in, double* out, std::size_t count);
void sleefSineU35Avx2(const double* in, double* out, std::size_t count);
// Eight lanes, AVX-512F with fused multiply-add.
void sleefSineU10Avx512(const double* in, double* out, std::size_t count);
void sleefSineU35Avx512(const double* in, double* out, std::size_t count);
