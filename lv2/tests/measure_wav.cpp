// lv2_measure_wav FILE.wav FREQUENCY_HZ PEAK RMS: measures the first channel of a 32-bit float WAV
// file, as jack_capture writes it, and checks it against a periodic signal of that frequency, peak
// and RMS level. Prints the figures; exits 1 when they do not match, 2 when the file cannot be
// read.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/signal_figures.h"

namespace {

constexpr std::uint16_t WAVE_FORMAT_IEEE_FLOAT = 3;
constexpr std::uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
// At an expected 440 Hz this allows a deviation of 0.44 Hz.
constexpr double FREQUENCY_TOLERANCE = 0.001;  // relative
constexpr double PEAK_TOLERANCE = 1e-6;        // absolute, in full-scale units
constexpr double RMS_TOLERANCE = 0.01;         // relative
constexpr double MIN_SECONDS = 0.9;

struct Recording {
  double sampleRate = 0.0;
  std::vector<float> samples;  // first channel
};

// Assembles up to four bytes, lowest first: 44 AC 00 00 (hex) gives 0x44 + 0xAC00 = 44100. The
// cast to unsigned char keeps bytes of 0x80 and above from being sign-extended over the higher
// bits. Nothing is checked here, so the caller must make sure that at + width lies within the
// vector.
std::uint32_t readLittle(const std::vector<char>& bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

// Walks the chunks in file order and returns at the first data chunk, so the format chunk has to
// come before it. On failure the result is empty and `why` holds the reason. A file that cannot be
// opened reads as zero bytes and ends at the first check.
std::optional<Recording> readFloatWav(const char* path, std::string& why) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    why = "not a RIFF WAVE file";
    return std::nullopt;
  }
  Recording recording;
  std::uint16_t channels = 0;
  bool isFloat = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(bytes.data() + at, 4);
    const std::size_t size = readLittle(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // This check covers every read inside the chunk body below, so it must stay ahead of them.
    if (body + size > bytes.size()) {
      why = "chunk " + id + " runs past the end";
      return std::nullopt;
    }
    if (id == "fmt " && size >= 16) {
      auto format = static_cast<std::uint16_t>(readLittle(bytes, body, 2));
      channels = static_cast<std::uint16_t>(readLittle(bytes, body + 2, 2));
      recording.sampleRate = readLittle(bytes, body + 4, 4);
      const std::uint32_t bits = readLittle(bytes, body + 14, 2);
      // An extensible header keeps the actual format code in the first two bytes of its subformat
      // field, at offset 24; reading them needs a body of at least 26 bytes.
      if (format == WAVE_FORMAT_EXTENSIBLE && size >= 26) {
        format = static_cast<std::uint16_t>(readLittle(bytes, body + 24, 2));
      }
      isFloat = format == WAVE_FORMAT_IEEE_FLOAT && bits == 32;
    } else if (id == "data") {
      if (!isFloat || channels == 0) {
        why = "not 32-bit float samples";
        return std::nullopt;
      }
      // One frame is four bytes per channel, and the division drops an incomplete last frame: 20
      // bytes of stereo give 20 / 8 = 2 frames.
      const std::size_t frames = size / (4u * channels);
      for (std::size_t frame = 0; frame < frames; ++frame) {
        // Stepping by whole frames lands on the first channel each time; the bits are then copied
        // unchanged into a float.
        const std::uint32_t word = readLittle(bytes, body + frame * 4u * channels, 4);
        float sample;
        std::memcpy(&sample, &word, sizeof sample);
        recording.samples.push_back(sample);
      }
      return recording;
    }
    // RIFF chunks are padded to an even length that their size field leaves out: a body of 5 bytes
    // is followed by one pad byte, so the next chunk starts 6 bytes on.
    at = body + size + (size & 1u);
  }
  why = "no data chunk";
  return std::nullopt;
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
    std::fprintf(stderr, "lv2_measure_wav: %s: %s\n", argv[1], why.c_str());
    return 2;
  }

  // The recording may begin before the plugin's first block reaches it.
  std::vector<float>& samples = recording->samples;
  // Only samples that are exactly zero are skipped, and only at the start. A recording that is all
  // zeros ends up empty, which makes its duration 0 s and fails the length check.
  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0.0f) {
    ++first;
  }
  samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(first));

  const SignalFigures figures = measureSignal(samples, recording->sampleRate);
  const double seconds = static_cast<double>(samples.size()) / recording->sampleRate;
  const double frequency = figures.frequency, peak = figures.peak, rms = figures.rms;

  std::printf("rate %.0f Hz, %.3f s of signal, frequency %.3f Hz, peak %.6f, rms %.6f\n",
              recording->sampleRate, seconds, frequency, peak, rms);
  // Each figure is checked even after an earlier one has failed, so one run reports every
  // mismatch.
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
