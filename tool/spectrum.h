// The magnitude spectrum of a signal: Hann window, FFTW's real transform, each bin's peak
// amplitude relative to a full scale in dB.
#pragma once

#include <vector>

struct Spectrum {
  double binWidth;         // Hz
  std::vector<double> db;  // bins 0 to n/2; a sine at full scale on a bin reads 0 dB
};

Spectrum magnitudeSpectrum(const std::vector<double>& signal, double sampleRate, double fullScale);
