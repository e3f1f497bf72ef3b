/*
 * Drives one module instance through sweep cases and collects what goes wrong. A case has its
 * settings applied, its block processed and compared with the expected bytes, its non-finite
 * elements matched to a declared exception, and then a one-element probe confirms that the sample
 * counter stands where the rules put it. The probe overwrites the settings, so the classification
 * must come before it. The instance, the area and the expected noise state carry over from one
 * case to the next.
 */
#include "validator/sweep/sweep_runner.h"

#include <cfloat>
#include <cmath>
#include <sstream>
#include <vector>

#include "tests/support/oracle/signal_oracle.h"
#include "validator/support/process_check.h"

namespace validator {

namespace {

constexpr std::size_t MAX_FAILURES = 20;

// The counter probe: a plain sine whose value differs at every nearby index.
constexpr double PROBE_FREQUENCY = 997.13;
constexpr double PROBE_AMPLITUDE = 1.0e9;

bool floating(PinElementType type) {
  return type == PinElementType::f64 || type == PinElementType::f32;
}

// A float pin is judged after narrowing: 1e300 is finite as a double but becomes infinite as a
// 32-bit float.
bool storedFinite(PinElementType type, double v) {
  return type == PinElementType::f64 ? std::isfinite(v) : std::isfinite(oracle::floatElement(v));
}

// The one exception the settings declare for this element type, if any.
bool declared(const SignalSettings& signal, PinElementType type, DeclaredException& which) {
  // The first matching cause wins, so an element with several is counted once. With a modulation
  // frequency of 1e308 the product is about 6.28e308, above DBL_MAX (about 1.8e308), hence
  // infinite.
  if (signal.source == iface::SRC_SINE && signal.fmEnabled == 1 &&
      !std::isfinite(exact::product(signal.modFrequency, oracle::TWO_PI))) {
    which = DeclaredException::sineArgumentNotFinite;
    return true;
  }
  if ((signal.source == iface::SRC_SAW || signal.source == iface::SRC_TRIANGLE) &&
      !std::isfinite(exact::sum(signal.amplitude, signal.amplitude))) {
    which = DeclaredException::amplitudeSum;
    return true;
  }
  if (type == PinElementType::f32 && signal.amplitude > FLT_MAX) {
    which = DeclaredException::floatRange;
    return true;
  }
  return false;
}

}  // namespace

std::string describe(const SweepCase& c) {
  std::ostringstream text;
  // Seventeen significant digits identify a double exactly, so a reported case can be rebuilt.
  text.precision(17);
  const Setting& s = c.setting;
  text << "source " << s.source << " fm " << s.fmEnabled << " mute " << s.mute << " rate "
       << s.sampleRate << " frequency " << s.frequency.label << " amplitude " << s.amplitude
       << " modFrequency " << s.modFrequency << " modIndex " << s.modIndex << " flags 0x"
       << std::hex << c.flags << std::dec << " count " << c.sampleCount;
  return text.str();
}

const char* name(DeclaredException exception) {
  switch (exception) {
    case DeclaredException::floatRange:
      return "float range exceeded (amplitude above FLT_MAX on a float pin)";
    case DeclaredException::amplitudeSum:
      return "A + A overflows (sawtooth and triangle, amplitude above DBL_MAX / 2)";
    default:
      return "sine argument not finite (modulation frequency x 2 pi overflows)";
  }
}

// host_ is declared before instance_, so it is already in place when the instance is constructed
// with it, and outlives it.
SweepRunner::SweepRunner(const BuiltModule& library, std::size_t areaCapacity, AreaEnd end)
    : instance_(library, host_), area_(areaCapacity, end) {}

void SweepRunner::apply(const Setting& s) {
  instance_.setSampleRate(s.sampleRate);
  instance_.setInt(iface::PROP_SOURCE, s.source);
  instance_.setInt(iface::PROP_FM_ENABLE, s.fmEnabled);
  if (s.frequency.asPitch) {
    instance_.setPitch(s.frequency.triple.octave, s.frequency.triple.semitone,
                       s.frequency.triple.cents);
  } else {
    instance_.setDouble(iface::PROP_FREQUENCY, s.frequency.hz);
  }
  instance_.setDouble(iface::PROP_AMPLITUDE, s.amplitude);
  instance_.setDouble(iface::PROP_MOD_FREQUENCY, s.modFrequency);
  instance_.setDouble(iface::PROP_MOD_INDEX, s.modIndex);
  instance_.setInt(iface::PROP_MUTE, s.mute);
}

void SweepRunner::fail(const std::string& text) {
  if (report.failures.size() < MAX_FAILURES) {
    report.failures.push_back(text);
  }
}

void SweepRunner::check(const std::string& what, const CheckedCall& call) {
  ++report.calls;
  report.elements += static_cast<long>(call.expected.survivors.size());
  if (!call.failure.empty()) {
    fail(what + ": " + call.failure);
  }
  // Only the signal settings are used from this state; they are still those of the checked call.
  const ProcessInputs state = instance_.processInputs(noise_);
  for (const WrittenElement& e : call.expected.survivors) {
    // Integer elements cannot hold NaN or infinity, so only floating ones need a cause.
    if (!floating(e.type) || storedFinite(e.type, e.value)) {
      continue;
    }
    DeclaredException which;
    if (declared(state.signal, e.type, which)) {
      ++report.exceptions[which];
    } else {
      fail(what + ": a non-finite element for finite settings at offset " +
           std::to_string(e.offset));
    }
  }
}

void SweepRunner::checkCounter(const std::string& after) {
  instance_.setInt(iface::PROP_MUTE, 0);
  instance_.setInt(iface::PROP_SOURCE, iface::SRC_SINE);
  instance_.setInt(iface::PROP_FM_ENABLE, 0);
  instance_.setDouble(iface::PROP_FREQUENCY, PROBE_FREQUENCY);
  instance_.setDouble(iface::PROP_AMPLITUDE, PROBE_AMPLITUDE);
  // A rate left low by approachCounter would fail the frequency gate and silence the probe; 8000
  // gives a half rate of 4000, well above 997.13.
  if (instance_.sampleRate < 8000) {
    instance_.setSampleRate(48000);
  }
  const CheckedCall call = processChecked(instance_, area_, iface::PIN_F64_BLOCK, 1, noise_);
  if (!call.failure.empty()) {
    fail("the counter after " + after + " is not where the rules put it: " + call.failure);
  }
}

void SweepRunner::run(const SweepCase& c) {
  apply(c.setting);
  const std::string what = describe(c);
  const CheckedCall call = processChecked(instance_, area_, c.flags, c.sampleCount, noise_);
  check(what, call);
  checkCounter(what);
}

void SweepRunner::approachCounter(std::uint32_t target) {
  constexpr std::int32_t chunk = 1 << 24;
  std::vector<std::int16_t> silent(chunk);
  iface::PinRecord pin{};
  pin.data = silent.data();
  pin.formatFlags = iface::PIN_STREAM | iface::PIN_I16;
  iface::PinRecord* outputs[] = {&pin};
  instance_.setInt(iface::PROP_MUTE, 0);
  instance_.setInt(iface::PROP_SOURCE, iface::SRC_SAW);
  instance_.setSampleRate(2);  // half the rate lies below every frequency: the gate fails
  while (instance_.counter != target) {
    // Unsigned subtraction wraps, so a target below the counter is reached by going forward
    // through 2^32. From 0 to 2147483638 this takes 127 full chunks of 16777216 and a last one of
    // 16777206.
    const std::uint32_t remaining = target - instance_.counter;
    pin.sampleCount = static_cast<std::int32_t>(remaining < chunk ? remaining : chunk);
    instance_.table().process(outputs);
    // process is called directly here, past processChecked, so the expected counter has to be
    // advanced by hand.
    instance_.counter += static_cast<std::uint32_t>(pin.sampleCount);
  }
  checkCounter("approaching " + std::to_string(target));
}

}  // namespace validator
