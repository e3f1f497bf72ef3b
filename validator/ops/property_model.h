// What the test expects of an instance: its stored properties, the sample counter, the host's view
// of the editable states and pin type, and the callbacks that each operation must send.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tests/interface/interface.h"
#include "validator/support/reference_frame.h"
#include "validator/support/reference_pitch.h"

namespace validator {

// One callback as the rules have it. For iface::CB_SET_PIN_TYPE p2 is the proposal's address; for
// iface::CB_GET_PIN_TYPE p2 is the module's own buffer and not predicted.
struct ExpectedCallback {
  std::int32_t code;
  std::int32_t p1;
  std::intptr_t p2;
  std::int32_t recordId = -1;
  std::int32_t recordEnabled = -1;
};

class PropertyModel {
 public:
  // A new instance of a host that answers these construction questions.
  PropertyModel(std::int32_t bufferLength, std::int32_t sampleRate, std::int32_t sampleWidth,
                std::uint32_t noise);

  // Each returns the callbacks the operation sends, in order, and moves the model on.
  std::vector<ExpectedCallback> setInt(std::int32_t id, std::int32_t value);
  std::vector<ExpectedCallback> setDouble(std::int32_t id, double value);
  // Clamps the caller's triple in place as the module must.
  std::vector<ExpectedCallback> setPitch(double* values);
  std::vector<ExpectedCallback> proposePinType(const iface::PinRecord* proposal);
  std::vector<ExpectedCallback> declare();
  std::vector<ExpectedCallback> setBufferLength(std::int32_t length, std::int32_t side);
  void setSampleRate(std::int32_t rate, std::int32_t side);
  void reset() { counter = 0; }
  // Step request: the result, and the double as it must be afterwards.
  std::int32_t step(std::int32_t selector1, std::int32_t selector2, std::int32_t id,
                    double& value) const;

  ProcessInputs processInputs() const;
  void processed(const ExpectedCall& call);

  // The Frequency and the triple agree as the last pitch edit's conversion defines.
  bool pitchFormsAgree(double observedFrequency, const Triple& observedTriple) const;
  // The host's view of each dependent property is the one its rule gives now, or the one that
  // the last declaration announced.
  bool editableStatesFollowRules(const std::array<std::int32_t, iface::PROPERTY_COUNT>& view) const;

  std::int32_t mute = iface::DEFAULT_MUTE;
  std::int32_t fmEnabled = iface::DEFAULT_FM_ENABLED;
  std::int32_t source = iface::DEFAULT_SOURCE;
  double frequency = iface::DEFAULT_FREQUENCY;
  double amplitude;
  Triple pitch{iface::DEFAULT_OCTAVE, iface::DEFAULT_SEMITONE, iface::DEFAULT_CENTS};
  double modFrequency = iface::DEFAULT_MOD_FREQUENCY;
  double modIndex = iface::DEFAULT_MOD_INDEX;
  std::int32_t sampleRate;
  std::int32_t bufferLength;
  std::uint32_t counter = 0;
  std::uint32_t noise;
  bool pitchFromFrequency = true;
  // The host's view: -1 until a declaration or update names the property.
  std::array<std::int32_t, iface::PROPERTY_COUNT> editable;
  bool declaredSinceSourceChange = false;
  iface::PinRecord pinType{};

 private:
  std::vector<ExpectedCallback> setSource(std::int32_t value);
  std::vector<ExpectedCallback> setFmEnabled(std::int32_t value);
  void update(std::vector<ExpectedCallback>& calls, std::int32_t id, bool enabled);
};

}  // namespace validator
