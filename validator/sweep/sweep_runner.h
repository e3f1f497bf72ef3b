// Runs sweep cases on one instance of the loaded library and checks each call: the area's bytes
// and the counter against the frame's rules, no allocation, no callback, and non-finite floating
// elements only where the settings declare them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/oracle/signal_oracle.h"
#include "validator/support/driven_instance.h"
#include "validator/support/process_check.h"
#include "validator/support/sample_area.h"

namespace validator {

struct PitchTriple {
  double octave;
  double semitone;
  double cents;
};

// A frequency edit: in Hz through Frequency, or as a triple through the pitch property.
struct FrequencyEdit {
  const char* label;
  bool asPitch;
  double hz;
  PitchTriple triple;
};

struct Setting {
  std::int32_t source;
  std::int32_t fmEnabled;
  std::int32_t mute;
  std::int32_t sampleRate;
  FrequencyEdit frequency;
  double amplitude;
  double modFrequency;
  double modIndex;
};

struct SweepCase {
  Setting setting;
  std::int32_t flags;
  std::int32_t sampleCount;
};

std::string describe(const SweepCase& c);

// Why a floating element may be infinite or NaN although every setting is finite.
enum class DeclaredException {
  floatRange,             // the value exceeds the range of a 32-bit float
  amplitudeSum,           // A + A overflows in the sawtooth and the triangle
  sineArgumentNotFinite,  // the modulator's fm x 2 pi overflows
};
const char* name(DeclaredException exception);

struct SweepReport {
  std::vector<std::string> failures;
  long calls = 0;
  long elements = 0;
  std::map<DeclaredException, long> exceptions;
};

class SweepRunner {
 public:
  SweepRunner(const BuiltModule& library, std::size_t areaCapacity, AreaEnd end);

  void run(const SweepCase& c);
  // Moves the counter to `target` with silent int16 blocks (a gate that fails), then checks it.
  void approachCounter(std::uint32_t target);

  SweepReport report;

 private:
  void apply(const Setting& setting);
  void check(const std::string& what, const CheckedCall& call);
  void checkCounter(const std::string& after);
  void fail(const std::string& text);

  ValidatorHost host_;
  DrivenInstance instance_;
  SampleArea area_;
  std::uint32_t noise_ =
      oracle::FIRST_NOISE_STATE;  // the runner's thread draws from its first state on
};

}  // namespace validator
