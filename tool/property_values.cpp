/*
 * Turns a declared property into table text or JSON. valueText and propertyJson both fetch the raw
 * bytes through readValue, then let valueType decide how valueAt interprets them; what the editor
 * offers comes from descriptorKind and the property's own fields, with no read from the host.
 * Bytes that are too few for their type give zeros, not an error. The text and JSON forms take
 * switch labels, choice labels and pin flag names from the same helpers, so the two agree on them.
 */
#include "tool/property_values.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/pin_record.h"
#include "host/property_descriptors.h"
#include "host/property_record.h"
#include "tool/pin_format.h"

namespace {

struct FlagName {
  std::int32_t flag;
  std::string name;
};

// The carriers, and each element type's flags under the names of its pin formats, in the order of
// their bits.
const std::vector<FlagName>& flagNames() {
  // Built on the first call and kept, so later calls return the same sorted list.
  static const std::vector<FlagName> names = [] {
    std::vector<FlagName> list = {{PIN_STREAM, "stream"}, {PIN_VALUE, "value"}};
    for (const PinFormat& format : pinFormats()) {
      // A block format is known by its element's blockFlag, a plain one by typeFlag, so one
      // element type can give two entries.
      list.push_back(
          {format.block ? format.element.blockFlag : format.element.typeFlag, format.name});
    }
    std::sort(list.begin(), list.end(),
              [](const FlagName& a, const FlagName& b) { return a.flag < b.flag; });
    return list;
  }();
  return names;
}

// The value's bytes as getProperty writes them.
std::vector<unsigned char> readValue(SubstituteHost& host, const DeclaredProperty& property) {
  // A negative size must not reach the cast, where it would become a huge length; it gives an
  // empty buffer, as zero does, and the host is not asked.
  std::vector<unsigned char> bytes(property.valueSize > 0 ? std::size_t(property.valueSize) : 0);
  if (!bytes.empty()) {
    // No length is passed: the buffer is as large as the declared valueSize, and the host's write
    // must stay within it.
    host.read(property.id, bytes.data());
  }
  return bytes;
}

// The index counts Values, not bytes. For doubles, index 2 needs (2 + 1) * 8 = 24 bytes; with only
// 16 the result stays zero. The copy goes through memcpy because a byte buffer promises no
// alignment for Value, which must be trivially copyable.
template <typename Value>
Value valueAt(const std::vector<unsigned char>& bytes, std::size_t index = 0) {
  Value value{};
  if (bytes.size() >= (index + 1) * sizeof value) {
    std::memcpy(&value, bytes.data() + index * sizeof value, sizeof value);
  }
  return value;
}

// A value other than 0 or 1 has no label; valueText then shows the number alone, so 2 reads "(2)".
std::string switchLabel(const DeclaredProperty& property, std::int32_t value) {
  if (value == 0) {
    return property.offLabel;
  }
  return value == 1 ? property.onLabel : std::string();
}

std::string choiceLabel(const DeclaredProperty& property, std::int32_t value) {
  for (const PropertyChoice& choice : property.choices) {
    if (choice.value == value) {
      return choice.label;
    }
  }
  return {};
}

// As a person reads it: a zero is 0, whatever its sign bit.
std::string shownNumber(double value) {
  // -0.0 compares equal to 0.0 and is replaced, where to_chars would write "-0". A NaN compares
  // unequal and passes through.
  return numberText(value == 0.0 ? 0.0 : value);
}

// Bits without a name in the table are dropped here; pinFlagsText still shows them in its
// hexadecimal part.
std::vector<std::string> flagList(std::int32_t flags) {
  std::vector<std::string> names;
  for (const FlagName& flag : flagNames()) {
    if ((flags & flag.flag) != 0) {
      names.emplace_back(flag.name);
    }
  }
  return names;
}

}  // namespace

std::string numberText(double value) {
  char text[32];
  // Gives the shortest text that reads back as the same double, whatever the locale: 0.1 stays
  // "0.1". That takes at most 24 characters, and no terminator is written, so the end comes from
  // result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string typeName(std::int32_t valueType) {
  switch (valueType) {
    case VAL_CHOICE:
      return "choice";
    case VAL_DOUBLE:
      return "double";
    case VAL_SWITCH:
      return "switch";
    case VAL_PIN_TYPE:
      return "pin type";
    case VAL_PITCH:
      return "pitch";
    default:
      return "type " + std::to_string(valueType);
  }
}

std::string pinFlagsText(std::int32_t flags) {
  std::string text;
  for (const std::string& name : flagList(flags)) {
    text += (text.empty() ? "" : " ") + name;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(flags));
  // The space is added only after a name: flags of 0 give "(0x0)".
  return text + (text.empty() ? "" : " ") + "(" + hex + ")";
}

std::string valueText(SubstituteHost& host, const DeclaredProperty& property) {
  const std::vector<unsigned char> bytes = readValue(host, property);
  switch (property.valueType) {
    case VAL_DOUBLE:
      return shownNumber(valueAt<double>(bytes));
    case VAL_PITCH:
      return shownNumber(valueAt<double>(bytes, 0)) + ", " +
             shownNumber(valueAt<double>(bytes, 1)) + ", " + shownNumber(valueAt<double>(bytes, 2));
    case VAL_SWITCH: {
      const auto value = valueAt<std::int32_t>(bytes);
      const std::string label = switchLabel(property, value);
      return (label.empty() ? "" : label + " ") + "(" + std::to_string(value) + ")";
    }
    case VAL_CHOICE: {
      const auto value = valueAt<std::int32_t>(bytes);
      const std::string label = choiceLabel(property, value);
      return (label.empty() ? "" : label + " ") + "(" + std::to_string(value) + ")";
    }
    case VAL_PIN_TYPE:
      return pinFlagsText(valueAt<PinRecord>(bytes).formatFlags);
    default:
      // Counts the bytes read, so a negative declared size shows as 0.
      return std::to_string(bytes.size()) + " bytes";
  }
}

std::string offerText(const DeclaredProperty& property) {
  switch (property.descriptorKind) {
    case DESC_RANGE:
      // Limits skip shownNumber, so a limit of -0.0 keeps its sign here.
      return numberText(property.lowerLimit) + " to " + numberText(property.upperLimit);
    case DESC_SWITCH:
      return property.onLabel + " / " + property.offLabel;
    case DESC_CHOICE: {
      std::string text;
      for (const PropertyChoice& choice : property.choices) {
        text +=
            (text.empty() ? "" : ", ") + choice.label + " (" + std::to_string(choice.value) + ")";
      }
      return text;
    }
    case DESC_PITCH:
      return "octave, semitone, cents";
    default:
      return "";
  }
}

nlohmann::json propertyJson(SubstituteHost& host, const DeclaredProperty& property) {
  nlohmann::json entry = {{"id", property.id},
                          {"name", property.name},
                          {"type", typeName(property.valueType)},
                          {"valueType", property.valueType},
                          {"valueSize", property.valueSize},
                          {"editable", property.enabled}};
  const std::vector<unsigned char> bytes = readValue(host, property);
  switch (property.valueType) {
    case VAL_DOUBLE:
      // The double goes in unrounded and keeps the sign of a zero; the JSON library writes NaN and
      // infinities as null.
      entry["value"] = valueAt<double>(bytes);
      break;
    case VAL_PITCH:
      entry["value"] = {valueAt<double>(bytes, 0), valueAt<double>(bytes, 1),
                        valueAt<double>(bytes, 2)};
      break;
    case VAL_SWITCH:
      entry["value"] = valueAt<std::int32_t>(bytes);
      // For a value without a label this is an empty string; the key is still there.
      entry["valueLabel"] = switchLabel(property, valueAt<std::int32_t>(bytes));
      break;
    case VAL_CHOICE:
      entry["value"] = valueAt<std::int32_t>(bytes);
      entry["valueLabel"] = choiceLabel(property, valueAt<std::int32_t>(bytes));
      break;
    case VAL_PIN_TYPE: {
      const auto pin = valueAt<PinRecord>(bytes);
      entry["value"] = {{"formatFlags", pin.formatFlags},
                        {"flags", flagList(pin.formatFlags)},
                        {"sampleCount", pin.sampleCount}};
      break;
    }
    // A type not handled above gets no "value" key; its "valueType" and "valueSize" still describe
    // it.
    default:
      break;
  }
  switch (property.descriptorKind) {
    case DESC_RANGE:
      entry["range"] = {{"lower", property.lowerLimit}, {"upper", property.upperLimit}};
      break;
    case DESC_SWITCH:
      entry["labels"] = {{"on", property.onLabel}, {"off", property.offLabel}};
      break;
    case DESC_CHOICE:
      // Set before the loop so that a property without choices gives an empty array, not a missing
      // key.
      entry["choices"] = nlohmann::json::array();
      for (const PropertyChoice& choice : property.choices) {
        entry["choices"].push_back({{"label", choice.label}, {"value", choice.value}});
      }
      break;
    // A DESC_PITCH property ends here too: offerText names its three parts, but the JSON adds no
    // key for them.
    default:
      break;
  }
  return entry;
}
