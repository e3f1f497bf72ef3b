// The generator's controls as a plug-in host sees them, by index: each control is one property of
// the module, and a control's float becomes the property's value in one of four forms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/property_ids.h"

// In the order a person works the module's editor: source, FM switch, frequency, amplitude,
// modulation, mute. An edit made earlier in the list can make a later one editable or not.
enum class Control : std::size_t {
  source,
  fm,
  frequency,
  amplitude,
  modFrequency,
  modIndex,
  enabled,  // off mutes the generator
};

enum class ValueForm {
  choice,    // int32 source value, rounded and held to the declared list
  toggle,    // int32 1 above zero, 0 otherwise
  inverted,  // int32 0 above zero, 1 otherwise: the enabled control drives Mute
  number,    // double, held to the control's range
};

struct ControlEdit {
  std::int32_t propertyId;
  ValueForm form;
};

// By Control.
inline constexpr ControlEdit CONTROL_EDITS[] = {
    {PROP_SOURCE, ValueForm::choice},        {PROP_FM_ENABLE, ValueForm::toggle},
    {PROP_FREQUENCY, ValueForm::number},     {PROP_AMPLITUDE, ValueForm::number},
    {PROP_MOD_FREQUENCY, ValueForm::number}, {PROP_MOD_INDEX, ValueForm::number},
    {PROP_MUTE, ValueForm::inverted},
};
inline constexpr std::size_t CONTROL_COUNT = sizeof(CONTROL_EDITS) / sizeof(CONTROL_EDITS[0]);
static_assert(CONTROL_COUNT == static_cast<std::size_t>(Control::enabled) + 1);

constexpr std::size_t indexOf(Control control) {
  return static_cast<std::size_t>(control);
}

// The pitch of the current frequency, read back from the module: octave, semitone and cents.
inline constexpr std::size_t PITCH_COMPONENT_COUNT = 3;
