// A rendered signal's frequency and level: the frequency from its rising zero crossings, each
// placed between its two samples by linear interpolation, the peak and the RMS over all samples.
// A recording made through a real host may lose or repeat a block when the machine is busy: the
// frequency of the median interval between crossings stays that of the signal around it.
#pragma once

#include <vector>

struct SignalFigures {
  double frequency = 0.0;        // Hz, over the first to the last crossing; 0 with fewer than two
  double medianFrequency = 0.0;  // Hz, of the median interval; 0 with fewer than two crossings
  double peak = 0.0;             // the largest magnitude
  double rms = 0.0;
};

SignalFigures measureSignal(const std::vector<float>& samples, double sampleRate);

// 20 log10 of a level, full scale being 1.0.
double dbfs(double level);
