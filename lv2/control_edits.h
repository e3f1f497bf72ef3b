// How a control input becomes a property edit: which property, and how the port's float turns
// into the property's value.
#pragma once

#include <cstdint>

#include "host/property_ids.h"
#include "lv2/ports.h"

enum class ValueForm {
  choice,    // int32 source value, rounded and held to the list
  toggle,    // int32 1 above zero, 0 otherwise (lv2:toggled)
  inverted,  // int32 0 above zero, 1 otherwise: the enabled port drives Mute
  number,    // double
};

struct ControlEdit {
  std::uint32_t port;
  std::int32_t propertyId;
  ValueForm form;
};

// In the order a person works the module's editor: source, FM switch, frequency, amplitude,
// modulation, mute. An edit made earlier in the list can make a later one editable or not.
inline constexpr ControlEdit CONTROL_EDITS[] = {
    {PORT_SOURCE, PROP_SOURCE, ValueForm::choice},
    {PORT_FM, PROP_FM_ENABLE, ValueForm::toggle},
    {PORT_FREQUENCY, PROP_FREQUENCY, ValueForm::number},
    {PORT_AMPLITUDE, PROP_AMPLITUDE, ValueForm::number},
    {PORT_MOD_FREQUENCY, PROP_MOD_FREQUENCY, ValueForm::number},
    {PORT_MOD_INDEX, PROP_MOD_INDEX, ValueForm::number},
    {PORT_ENABLED, PROP_MUTE, ValueForm::inverted},
};
inline constexpr std::size_t CONTROL_EDIT_COUNT = sizeof(CONTROL_EDITS) / sizeof(CONTROL_EDITS[0]);
