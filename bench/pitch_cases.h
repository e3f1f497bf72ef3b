// The edits the setter benchmarks cycle through, the same in every build: made by IEEE arithmetic
// alone, each one different from the edit before, so that every call converts.
#pragma once

#include <cstddef>
#include <vector>

inline constexpr std::size_t PITCH_CASES = 1024;

// Frequencies over the setter's bounds in a geometric sequence, every step about 24 cents.
inline std::vector<double> benchmarkFrequencies() {
  std::vector<double> fs;
  double f = 0.008;
  while (fs.size() < PITCH_CASES) {
    fs.push_back(f);
    f *= 1.014;
    if (f > 16000.0) {
      f = 0.008 * 1.007;
    }
  }
  return fs;
}

struct PitchEdit {
  double triple[3];
};

// Whole triples, every component changing from one to the next.
inline std::vector<PitchEdit> benchmarkWholeTriples() {
  std::vector<PitchEdit> edits;
  for (std::size_t i = 0; edits.size() < PITCH_CASES; ++i) {
    edits.push_back({{static_cast<double>(static_cast<int>(i % 21) - 11),
                      static_cast<double>(i % 11 + (i / 11) % 2),
                      static_cast<double>(static_cast<int>(i % 101) - 50)}});
  }
  return edits;
}

// The octave alone changing, with the semitone and the fractional cents a frequency edit of
// 1000 Hz leaves (5, 11, 21.30948536...), so that the fractional cents reach the cent power.
inline std::vector<PitchEdit> benchmarkOctaveEdits(double semitone, double cents) {
  std::vector<PitchEdit> edits;
  for (std::size_t i = 0; edits.size() < PITCH_CASES; ++i) {
    edits.push_back({{static_cast<double>(static_cast<int>(i % 21) - 11), semitone, cents}});
  }
  return edits;
}
