// The error of each stage of the sine's fast path against MPFR, within the bound its rounding test
// takes (derived in maths/sine/detail/sine_kernel.h): the table stage and the second stage, with
// and without a fused multiply-add, at the arguments where each is least accurate. A bound set
// below a stage's actual error would let misrounded results through; the tests print the largest
// error measured. The kernel is compiled here for two portable lanes. Native builds only.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "maths/sine/detail/sine_kernel.h"
#include "tests/support/sine/double_bits.h"

namespace {

template <bool Fused>
struct PortableIsa {
  using Vector = double __attribute__((vector_size(16)));
  using Mask = decltype(Vector{} < Vector{});
  static constexpr int LANES = 2;
  static constexpr bool FUSED = Fused;
  static Vector fusedMultiplyAdd(Vector a, Vector b, Vector c) requires Fused {
    return Vector{std::fma(a[0], b[0], c[0]), std::fma(a[1], b[1], c[1])};
  }
  static bool any(Mask m) { return m[0] != 0 || m[1] != 0; }
  static bool all(Mask m) { return m[0] != 0 && m[1] != 0; }
};

// The doubles nearest to m pi for m = 1 to 2^18 in steps of 127, and their neighbours: sines
// below 2^-30, from either reduction, where the absolute part of the table stage's error decides.
std::vector<double> nearMultiplesOfPi() {
  std::vector<double> arguments;
  for (double m = 1.0; m < 0x1p18; m += 127.0) {
    const double x = m * M_PI;  // within an ulp of m pi
    arguments.push_back(x);
    arguments.push_back(std::nextafter(x, 0.0));
    arguments.push_back(-std::nextafter(x, 1e300));
  }
  return arguments;
}

// Where the table stage is least accurate: r near +-pi/256, the edges between table points, in
// every eighth of the circle, and where S is smallest (the points next to 0 and pi); and where the
// sine is smallest, near multiples of pi. Where the second stage is least accurate: r near +-pi/4,
// the cosine's and the sine's series at their longest, with k up to 2^31.
std::vector<double> tableStageArguments() {
  std::vector<double> arguments = nearMultiplesOfPi();
  for (int j = 0; j < 256; ++j) {
    for (const double t : {-0.5, -0.4999, -0.45, 0.45, 0.4999, 0.4999999}) {
      for (const double turns : {0.0, 1.0, 1000.0, 1048576.0}) {
        arguments.push_back((j + t + 256.0 * turns) * (M_PI / 128.0));
      }
    }
  }
  return arguments;
}
std::vector<double> secondStageArguments() {
  std::vector<double> arguments;
  for (int q = 0; q < 8; ++q) {
    for (const double t : {-0.5, -0.49999, -0.4999, 0.4999, 0.49999, 0.4999999}) {
      for (const double turns : {0.0, 3.0, 65536.0, 536870912.0}) {
        arguments.push_back((q + t + 4.0 * turns) * (M_PI / 2.0));
      }
    }
  }
  return arguments;
}

class Exact {
 public:
  Exact() { mpfr_init2(v, 300); }
  ~Exact() { mpfr_clear(v); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;
  mpfr_t v;
};

// How far a stage's value hi + lo lies from sin x, beyond the absolute part of its bound, in
// proportion to sin x.
struct StageValue {
  double hi;
  double lo;
};
double relativeError(double x, StageValue value, double absoluteError) {
  Exact sine;
  Exact y;
  mpfr_set_d(sine.v, x, MPFR_RNDN);
  mpfr_sin(sine.v, sine.v, MPFR_RNDN);
  mpfr_set_d(y.v, value.hi, MPFR_RNDN);
  mpfr_add_d(y.v, y.v, value.lo, MPFR_RNDN);
  mpfr_sub(y.v, y.v, sine.v, MPFR_RNDN);
  mpfr_abs(y.v, y.v, MPFR_RNDN);
  mpfr_sub_d(y.v, y.v, absoluteError, MPFR_RNDN);
  mpfr_div(y.v, y.v, sine.v, MPFR_RNDN);
  return std::fmax(0.0, std::fabs(mpfr_get_d(y.v, MPFR_RNDN)) * (mpfr_sgn(y.v) < 0 ? 0.0 : 1.0));
}

template <bool Fused>
struct Stages {
  using Kernel = SineKernel<PortableIsa<Fused>>;
  using V = typename Kernel::V;
  static StageValue table(double x) {
    const V xs = {x, x};
    const auto reduction = Kernel::reduced(xs);
    const auto value = Kernel::tableValue(reduction.r, reduction.k);
    return {value.hi[0], value.lo[0]};
  }
  static StageValue second(double x) {
    const auto value = Kernel::preciseValue(V{x, x});
    return {value.hi[0], value.lo[0]};
  }
};

// How far a reduction's r lies from x - k pi/128, k the multiple it took.
double reductionError(double x, double rh, double rl) {
  const double k = std::nearbyint((x - rh) * (128.0 / M_PI));
  Exact exact;
  Exact r;
  mpfr_const_pi(exact.v, MPFR_RNDN);
  mpfr_mul_d(exact.v, exact.v, -k / 128.0, MPFR_RNDN);  // k / 128 exact
  mpfr_add_d(exact.v, exact.v, x, MPFR_RNDN);
  mpfr_set_d(r.v, rh, MPFR_RNDN);
  mpfr_add_d(r.v, r.v, rl, MPFR_RNDN);
  mpfr_sub(r.v, r.v, exact.v, MPFR_RNDN);
  return std::fabs(mpfr_get_d(r.v, MPFR_RNDN));
}

template <typename Stage>
void expectWithin(const char* name, const std::vector<double>& arguments, Stage stage, double bound,
                  double absoluteBound) {
  double worst = 0.0;
  for (const double x : arguments) {
    const double error = relativeError(x, stage(x), absoluteBound);
    EXPECT_LT(error, bound) << name << ": " << bitsAndValue(x) << ", 2^" << std::log2(error);
    worst = std::fmax(worst, error);
  }
  std::printf("%s: the largest relative error 2^%.2f (bound 2^%.2f)\n", name, std::log2(worst),
              std::log2(bound));
}

TEST(SineStages, EachStageStaysWithinTheBoundItsRoundingTestTakes) {
  const std::vector<double> tableArguments = tableStageArguments();
  const std::vector<double> secondArguments = secondStageArguments();
  expectWithin("table stage", tableArguments, Stages<false>::table, TABLE_RELATIVE_ERROR,
               TABLE_ABSOLUTE_ERROR);
  expectWithin("table stage, fused", tableArguments, Stages<true>::table, TABLE_RELATIVE_ERROR,
               TABLE_ABSOLUTE_ERROR);
  for (const auto& arguments : {tableArguments, secondArguments}) {
    expectWithin("second stage", arguments, Stages<false>::second, RELATIVE_ERROR, REDUCTION_ERROR);
    expectWithin("second stage, fused", arguments, Stages<true>::second, RELATIVE_ERROR,
                 REDUCTION_ERROR);
  }
}

// The table stage's reductions within the bounds derived for them: the short one below 2^20
// within 2^-112.6 + 2^-105 |r|, the full one above within 2^-121 + 2^-104 |r|, where each is least
// accurate: at its largest multiples, and near multiples of pi, where r is smallest. Each error is
// printed as a share of its bound.
TEST(SineStages, EachReductionStaysWithinItsBound) {
  std::vector<double> arguments = nearMultiplesOfPi();
  for (const double top : {0x1p20, 0x1p33}) {
    for (int j = 1; j <= 3000; ++j) {
      arguments.push_back(top - j * 0.0123);
    }
    const double x = std::round(top / M_PI - 1.0) * M_PI;
    arguments.push_back(x);
    arguments.push_back(std::nextafter(x, 0.0));
  }
  double worst[2] = {};
  for (const double x : arguments) {
    const bool shortOne = std::fabs(x) < 0x1p20;
    for (const bool fused : {false, true}) {
      const auto error = [&](auto kernel) {
        using V = typename decltype(kernel)::V;
        const auto reduction = decltype(kernel)::reduced(V{x, x});
        const double rh = reduction.r.hi[0];
        const double bound =
            shortOne ? 0x1.5p-113 + 0x1p-105 * std::fabs(rh) : 0x1p-121 + 0x1p-104 * std::fabs(rh);
        return reductionError(x, rh, reduction.r.lo[0]) / bound;
      };
      const double e =
          fused ? error(SineKernel<PortableIsa<true>>{}) : error(SineKernel<PortableIsa<false>>{});
      EXPECT_LE(e, 1.0) << bitsAndValue(x) << (fused ? ", fused" : "");
      worst[shortOne ? 0 : 1] = std::fmax(worst[shortOne ? 0 : 1], e);
    }
  }
  std::printf("reductions below 2^20 and 2^33: the largest error %.3f and %.3f of the bound\n",
              worst[0], worst[1]);
}

}  // namespace
