// Floor and ceiling of a double, the module's own: exact for every double, with the sign of zero
// kept, branch-free so that a loop over them vectorizes, and no call into the runtime (whose floor
// is x87 code in the 32-bit build and a library import natively).
//
// Every double of magnitude 2^52 or more is whole, and so is its own floor and ceiling, as are the
// infinities and the NaNs (returned unchanged). Below 2^52, m + 2^52 lies in [2^52, 2^53), where
// the doubles are the whole numbers, so under round to nearest (which every computing entry sets)
// (m + 2^52) - 2^52 is m rounded to a nearest whole number, exactly; one step down or up, also
// exact, gives the floor or the ceiling. Both have the sign of x (floor(-0.0) is -0.0, the ceiling
// of -0.5 is -0.0), so the sign is copied back last. The arithmetic must be in double precision:
// the 32-bit build computes in SSE2, never on the x87 at 64-bit precision.
//
// Where the translation unit is compiled for SSE4.1 or wider (the frame's variants), and on
// AArch64, the processor has the floor and the ceiling as one exact instruction (roundsd/roundpd,
// vrndscalepd; frintm/frintp), which gives the same double for every argument: the same whole
// number with the same sign, infinities unchanged, and a quiet NaN unchanged (no signalling NaN
// reaches them: every value they see comes from arithmetic; the floating-point scope clears
// AArch64's default-NaN mode). The compiler emits it inline for the builtins, never a call into
// the runtime.
#pragma once

// Internal linkage, as the sources' formulas (dsp/sources.h): one copy per translation unit, so
// that the frame's variants, each compiled for its instruction set, never share one.
namespace {

// 2^52, the magnitude from which every double is whole.
inline constexpr double WHOLE_FROM = 4503599627370496.0;

// A whole number nearest to x (either one at a tie), with x's sign; for |x| < 2^52 only.
inline double nearbyWhole(double x) {
  const double m = __builtin_fabs(x);
  return __builtin_copysign((m + WHOLE_FROM) - WHOLE_FROM, x);
}

// The largest whole number not above x.
inline double floorOf(double x) {
#if defined(__SSE4_1__) || defined(__aarch64__)
  return __builtin_floor(x);
#else
  const double nearest = nearbyWhole(x);
  const double below = nearest > x ? nearest - 1.0 : nearest;
  return __builtin_fabs(x) < WHOLE_FROM ? __builtin_copysign(below, x) : x;
#endif
}

// The smallest whole number not below x.
inline double ceilOf(double x) {
#if defined(__SSE4_1__) || defined(__aarch64__)
  return __builtin_ceil(x);
#else
  const double nearest = nearbyWhole(x);
  const double above = nearest < x ? nearest + 1.0 : nearest;
  return __builtin_fabs(x) < WHOLE_FROM ? __builtin_copysign(above, x) : x;
#endif
}

}  // namespace
