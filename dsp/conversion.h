// Conversion of a computed value into each element type of a pin, by the conversion that the type's
// row names (dsp/sample_formats.h).
//
// Integer elements take the value truncated toward zero and clamped to the type's range, and 0 for
// NaN. Clamping comes first, so the truncating conversion only ever sees a value that fits.
#pragma once

#include "dsp/sample_formats.h"

// Internal linkage, as the sources' formulas (dsp/sources.h): one copy per translation unit.
namespace {

template <typename Element>
Element convertSample(double v) {
  constexpr const SampleFormat<Element>& format = sampleFormatOf<Element>();
  if constexpr (format.conversion == SampleConversion::saturating) {
    if (v != v) {
      return 0;
    }
    const double clamped =
        v < format.lowest ? format.lowest : (v > format.highest ? format.highest : v);
    return static_cast<Element>(clamped);
  } else {
    // Exact for double, the nearest value for float.
    return static_cast<Element>(v);
  }
}

}  // namespace
