// The element types a pin can carry, one row each: the flags that name the type, its width, and how
// a computed value becomes an element. The frame's branches and clears, and the pin formats the
// module accepts, are all read from this table; a new element type is one row here and, if none of
// the conversions below fits it, one more conversion (dsp/conversion.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <tuple>

#include "host/pin_record.h"

// Internal linkage, as the conversions (dsp/conversion.h): the frame's variants each keep their own
// copy of whatever they use, and nothing here is code the linker could merge between them.
namespace {

// How a computed double becomes an element.
enum class SampleConversion {
  exact,       // stored as it is
  nearest,     // rounded to the nearest value of the type
  saturating,  // truncated toward zero and held within [lowest, highest]; NaN becomes 0
};

template <typename E>
struct SampleFormat {
  using Element = E;
  static constexpr std::size_t size = sizeof(E);
  // Names the type beside a carrier, PIN_STREAM (a block) or PIN_VALUE (one element).
  std::int32_t typeFlag;
  // Names a block of the type by itself, with no carrier; 0 where no flag does.
  std::int32_t blockFlag;
  SampleConversion conversion;
  // Where a saturating conversion holds the value; infinite for the others, which hold nothing.
  double lowest;
  double highest;
};

constexpr double UNBOUNDED = std::numeric_limits<double>::infinity();

// In the order in which the frame visits the types, within each carrier.
constexpr std::tuple SAMPLE_FORMATS{
    SampleFormat<std::int32_t>{PIN_I32, 0, SampleConversion::saturating, -2147483648.0,
                               2147483647.0},
    SampleFormat<std::int16_t>{PIN_I16, 0, SampleConversion::saturating, -32768.0, 32767.0},
    SampleFormat<float>{PIN_F32, 0, SampleConversion::nearest, -UNBOUNDED, UNBOUNDED},
    SampleFormat<double>{PIN_F64, PIN_F64_BLOCK, SampleConversion::exact, -UNBOUNDED, UNBOUNDED},
};

constexpr std::size_t SAMPLE_FORMAT_COUNT = std::tuple_size_v<decltype(SAMPLE_FORMATS)>;

// The row of an element type.
template <typename Element>
consteval const SampleFormat<Element>& sampleFormatOf() {
  return std::get<SampleFormat<Element>>(SAMPLE_FORMATS);
}

// Calls visit(row) for each row, in the table's order.
template <typename Visitor>
constexpr void forEachSampleFormat(Visitor&& visit) {
  std::apply([&](const auto&... format) { (visit(format), ...); }, SAMPLE_FORMATS);
}

// Every flag that names an element type beside a carrier.
consteval std::int32_t sampleTypeFlags() {
  std::int32_t flags = 0;
  forEachSampleFormat([&](const auto& format) { flags |= format.typeFlag; });
  return flags;
}

// Every flag that names a block of one element type by itself.
consteval std::int32_t sampleBlockFlags() {
  std::int32_t flags = 0;
  forEachSampleFormat([&](const auto& format) { flags |= format.blockFlag; });
  return flags;
}

// A row's bounds are those of its type wherever it saturates.
consteval bool boundsFitTheirTypes() {
  bool fit = true;
  forEachSampleFormat([&]<typename E>(const SampleFormat<E>& format) {
    if (format.conversion == SampleConversion::saturating) {
      fit = fit && format.lowest == static_cast<double>(std::numeric_limits<E>::min()) &&
            format.highest == static_cast<double>(std::numeric_limits<E>::max());
    }
  });
  return fit;
}
static_assert(boundsFitTheirTypes());

// The elements in a pin's block of sampleCount: none for a count below 1.
constexpr std::uint32_t blockLength(std::int32_t sampleCount) {
  return sampleCount > 0 ? static_cast<std::uint32_t>(sampleCount) : 0u;
}

}  // namespace
