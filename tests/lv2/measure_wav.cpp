// lv2_measure_wav FILE.wav FREQUENCY_HZ PEAK RMS: measures the first channel of a 32-bit float WAV
// file, as jack_capture writes it, and checks it against a periodic signal of that frequency, peak
// and RMS level. Prints the figures; exits 1 when they do not match, 2 when the file cannot be
// read.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/signal_figures.h"
#include "tests/support/sound_reading.h"

namespace {

constexpr double FREQUENCY_TOLERANCE = 0.001;  // relative
constexpr double PEAK_TOLERANCE = 1e-6;        // absolute, in full-scale units
constexpr double RMS_TOLERANCE = 0.01;         // relative
constexpr double MIN_SECONDS = 0.9;

struct Recording {
  double sampleRate = 0.0;
  std::vector<float> samples;  // first channel
};

// On failure `why` says what went wrong, the file named.
std::optional<Recording> readFloatWav(const char* path, std::string& why) {
  SoundData sound;
  try {
    sound = readSound(path);
  } catch (const std::runtime_error& error) {
    why = error.what();
    return std::nullopt;
  }
  const int container = sound.info.format & SF_FORMAT_TYPEMASK;
  if (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX) {
    why = std::string(path) + ": not a RIFF WAVE file";
    return std::nullopt;
  }
  if ((sound.info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_FLOAT || sound.info.channels < 1) {
    why = std::string(path) + ": not 32-bit float samples";
    return std::nullopt;
  }
  Recording recording;
  recording.sampleRate = sound.info.samplerate;
  const auto channels = static_cast<std::size_t>(sound.info.channels);
  for (std::size_t at = 0; at < sound.values.size(); at += channels) {
    recording.samples.push_back(static_cast<float>(sound.values[at]));
  }
  return recording;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: lv2_measure_wav FILE.wav FREQUENCY_HZ PEAK RMS\n");
    return 2;
  }
  const double expectedFrequency = std::strtod(argv[2], nullptr);
  const double expectedPeak = std::strtod(argv[3], nullptr);
  const double expectedRms = std::strtod(argv[4], nullptr);
  std::string why;
  std::optional<Recording> recording = readFloatWav(argv[1], why);
  if (!recording) {
    std::fprintf(stderr, "lv2_measure_wav: %s\n", why.c_str());
    return 2;
  }

  // The recording may begin before the plugin's first block reaches it.
  std::vector<float>& samples = recording->samples;
  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0.0f) {
    ++first;
  }
  samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(first));

  const SignalFigures figures = measureSignal(samples, recording->sampleRate);
  const double seconds = static_cast<double>(samples.size()) / recording->sampleRate;
  // A block that jack_capture or the host drops under load would move the mean frequency.
  const double frequency = figures.medianFrequency, peak = figures.peak, rms = figures.rms;

  std::printf("rate %.0f Hz, %.3f s of signal, frequency %.3f Hz, peak %.6f, rms %.6f\n",
              recording->sampleRate, seconds, frequency, peak, rms);
  bool matches = true;
  if (seconds < MIN_SECONDS) {
    std::fprintf(stderr, "lv2_measure_wav: only %.3f s of signal\n", seconds);
    matches = false;
  }
  if (std::fabs(frequency - expectedFrequency) > FREQUENCY_TOLERANCE * expectedFrequency) {
    std::fprintf(stderr, "lv2_measure_wav: frequency %.3f Hz, expected %.3f Hz\n", frequency,
                 expectedFrequency);
    matches = false;
  }
  if (std::fabs(peak - expectedPeak) > PEAK_TOLERANCE) {
    std::fprintf(stderr, "lv2_measure_wav: peak %.6f, expected %.6f\n", peak, expectedPeak);
    matches = false;
  }
  if (std::fabs(rms - expectedRms) > RMS_TOLERANCE * expectedRms) {
    std::fprintf(stderr, "lv2_measure_wav: rms %.6f, expected %.6f\n", rms, expectedRms);
    matches = false;
  }
  return matches ? 0 : 1;
}
