/*
 * Gathers the peak, the sum of squares and the rising zero crossings in one pass, then derives the
 * RMS and both frequencies. Empty input leaves every figure at 0.
 */
#include "tests/support/signal_figures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

SignalFigures measureSignal(const std::vector<float>& samples, double sampleRate) {
  SignalFigures figures;
  double sumOfSquares = 0.0;
  double firstCrossing = 0.0, lastCrossing = 0.0;
  std::size_t crossings = 0;
  std::vector<double> intervals;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double sample = samples[i];
    figures.peak = std::fmax(figures.peak, std::fabs(sample));
    sumOfSquares += sample * sample;
    if (i == 0) {
      continue;
    }
    const double before = samples[i - 1];
    // A sample of exactly zero ends a rise but cannot start one, so -1, 0, 1 counts once.
    if (before < 0.0 && sample >= 0.0) {
      // With -1 at index 4 and 3 at index 5 the crossing lies at 4 + 1/4 = 4.25.
      const double at = static_cast<double>(i - 1) + (-before) / (sample - before);
      if (crossings > 0) {
        intervals.push_back(at - lastCrossing);
      }
      firstCrossing = crossings == 0 ? at : firstCrossing;
      lastCrossing = at;
      ++crossings;
    }
  }
  if (!samples.empty()) {
    figures.rms = std::sqrt(sumOfSquares / static_cast<double>(samples.size()));
  }
  if (crossings >= 2) {
    // Crossings at 10, 110 and 210 span two periods: at 48000 Hz, 2 * 48000 / 200 = 480 Hz.
    figures.frequency =
        static_cast<double>(crossings - 1) * sampleRate / (lastCrossing - firstCrossing);
    const auto middle = intervals.begin() + static_cast<std::ptrdiff_t>(intervals.size() / 2);
    std::nth_element(intervals.begin(), middle, intervals.end());
    figures.medianFrequency = sampleRate / *middle;
  }
  return figures;
}

double dbfs(double level) {
  return 20.0 * std::log10(level);
}
