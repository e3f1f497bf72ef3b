// The pin formats the tool offers, with the flags proposed to the module, the element each one
// carries, and the full scale that levels are relative to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ElementType { i16, i32, f32, f64 };

struct PinFormat {
  const char* name;  // as given to --format
  ElementType element;
  bool block;  // PIN_F64_BLOCK rather than a stream or value flag with a type
};

// In the order the help lists them; f64-block first, the module's own description of its pin.
const std::vector<PinFormat>& pinFormats();
const PinFormat& pinFormatNamed(const std::string& name);
std::vector<std::string> pinFormatNames();

// PIN_* flags of the format as a stream (or block), or as a value pin.
std::int32_t formatFlags(const PinFormat& format, bool valuePin);

std::size_t elementSize(ElementType element);
bool isFloat(ElementType element);
// 32768 for i16, 2147483648 for i32, 1 for the floating types.
double fullScale(ElementType element);
// Element `index` of an area of `element`s, as a double.
double elementValue(const void* area, std::size_t index, ElementType element);
