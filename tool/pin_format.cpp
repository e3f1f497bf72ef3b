#include "tool/pin_format.h"

#include <strings.h>

#include <cstring>

#include "host/pin_record.h"
#include "tool/suggestion.h"
#include "tool/tool_error.h"

const std::vector<PinFormat>& pinFormats() {
  static const std::vector<PinFormat> formats = {
      {"f64-block", ElementType::f64, true}, {"f64", ElementType::f64, false},
      {"f32", ElementType::f32, false},      {"i32", ElementType::i32, false},
      {"i16", ElementType::i16, false},
  };
  return formats;
}

const PinFormat& pinFormatNamed(const std::string& name) {
  for (const PinFormat& format : pinFormats()) {
    if (strcasecmp(name.c_str(), format.name) == 0) {
      return format;
    }
  }
  throw UsageError("--format: unknown format " + name + didYouMean(name, pinFormatNames()) +
                   " (the formats are f64-block, f64, f32, i32 and i16)");
}

std::vector<std::string> pinFormatNames() {
  std::vector<std::string> names;
  for (const PinFormat& format : pinFormats()) {
    names.emplace_back(format.name);
  }
  return names;
}

std::int32_t formatFlags(const PinFormat& format, bool valuePin) {
  if (format.block) {
    return PIN_F64_BLOCK;
  }
  const std::int32_t carrier = valuePin ? PIN_VALUE : PIN_STREAM;
  switch (format.element) {
    case ElementType::i16:
      return carrier | PIN_I16;
    case ElementType::i32:
      return carrier | PIN_I32;
    case ElementType::f32:
      return carrier | PIN_F32;
    case ElementType::f64:
      break;
  }
  return carrier | PIN_F64;
}

std::size_t elementSize(ElementType element) {
  switch (element) {
    case ElementType::i16:
      return sizeof(std::int16_t);
    case ElementType::i32:
      return sizeof(std::int32_t);
    case ElementType::f32:
      return sizeof(float);
    case ElementType::f64:
      break;
  }
  return sizeof(double);
}

bool isFloat(ElementType element) {
  return element == ElementType::f32 || element == ElementType::f64;
}

double fullScale(ElementType element) {
  switch (element) {
    case ElementType::i16:
      return 32768.0;
    case ElementType::i32:
      return 2147483648.0;
    case ElementType::f32:
    case ElementType::f64:
      break;
  }
  return 1.0;
}

namespace {
template <typename Element>
double read(const void* area, std::size_t index) {
  Element value;
  std::memcpy(&value, static_cast<const unsigned char*>(area) + index * sizeof value, sizeof value);
  return static_cast<double>(value);
}
}  // namespace

double elementValue(const void* area, std::size_t index, ElementType element) {
  switch (element) {
    case ElementType::i16:
      return read<std::int16_t>(area, index);
    case ElementType::i32:
      return read<std::int32_t>(area, index);
    case ElementType::f32:
      return read<float>(area, index);
    case ElementType::f64:
      break;
  }
  return read<double>(area, index);
}
