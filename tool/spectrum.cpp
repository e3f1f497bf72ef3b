#include "tool/spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <numbers>

#include "tool/tool_error.h"

namespace {

struct FftwFree {
  void operator()(void* block) const { fftw_free(block); }
};
struct PlanDestroy {
  void operator()(fftw_plan_s* plan) const { fftw_destroy_plan(plan); }
};

// Below any level a 64-bit signal can show, so that silence draws as a floor, not minus infinity.
constexpr double FLOOR_DB = -400.0;

}  // namespace

Spectrum magnitudeSpectrum(const std::vector<double>& signal, double sampleRate, double fullScale) {
  const std::size_t n = signal.size();
  if (n < 2) {
    throw ToolError("plot: at least two elements are needed for a spectrum");
  }
  if (n > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw ToolError("plot: too many elements for one transform");
  }
  const std::size_t bins = n / 2 + 1;
  std::unique_ptr<double, FftwFree> input(static_cast<double*>(fftw_malloc(sizeof(double) * n)));
  std::unique_ptr<fftw_complex, FftwFree> output(
      static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * bins)));
  std::unique_ptr<fftw_plan_s, PlanDestroy> plan(fftw_plan_dft_r2c_1d(
      static_cast<int>(n), input.get(), output.get(), FFTW_ESTIMATE | FFTW_DESTROY_INPUT));

  // A signal so large that the transform's sums could pass the largest double is transformed
  // scaled down by a power of two (exact), and its levels raised by as many decibels.
  double peak = 0.0;
  for (const double value : signal) {
    peak = std::max(peak, std::fabs(value));
  }
  int exponent = 0;
  if (peak > std::numeric_limits<double>::max() / (4.0 * static_cast<double>(n))) {
    exponent = std::ilogb(peak) + 1;
  }
  const double shift = 20.0 * std::log10(2.0) * exponent;
  double windowSum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                          static_cast<double>(n));
    input.get()[i] = std::ldexp(signal[i], -exponent) * w;
    windowSum += w;
  }
  fftw_execute(plan.get());

  Spectrum spectrum{sampleRate / static_cast<double>(n), std::vector<double>(bins)};
  for (std::size_t k = 0; k < bins; ++k) {
    const double magnitude = std::hypot(output.get()[k][0], output.get()[k][1]);
    // A sine of amplitude a gives a peak of a * windowSum / 2 (a * windowSum at DC).
    const double amplitude = magnitude * (k == 0 ? 1.0 : 2.0) / windowSum;
    spectrum.db[k] = amplitude > 0.0
                         ? std::max(FLOOR_DB, 20.0 * std::log10(amplitude / fullScale) + shift)
                         : FLOOR_DB;
  }
  return spectrum;
}
