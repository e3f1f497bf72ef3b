// The element types the tool meets on the module's pin, one row each: how the pin's flags name the
// type, its width and scale, where its samples clip, what sample width the host reports for it, and
// how libsndfile holds it. The pin formats offered to --format are read from these rows; a new
// element type is one row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sndfile.h>

struct ElementFormat {
  const char* name;        // as --format takes it, and as the property sheet names the type's flag
  std::int32_t typeFlag;   // PIN_* naming the type beside PIN_STREAM or PIN_VALUE
  std::int32_t blockFlag;  // PIN_* naming a block of the type by itself, or 0
  std::size_t size;        // bytes per element
  bool floating;
  double fullScale;  // what levels in dB are relative to
  // The range a sample is meant to lie in. The module holds an integer element whose truncation
  // lies outside at the nearer bound, and writes NaN as 0, so both are counted on a floating twin
  // (tool/clip_count.h); a floating element goes out as it is, and is counted as written.
  double lowest;
  double highest;
  // The sample width the host reports for this pin, unless --sample-width says otherwise, and what
  // the samples then hold.
  std::int32_t sampleWidth;
  const char* samples;
  // Half scale of what is written: the module's own default for that sample width.
  double defaultAmplitude;
  int subtype;          // SF_FORMAT_* that holds the elements
  int subtypeIn24Bits;  // SF_FORMAT_* in a container of at most 24 bits, or 0 where `subtype` fits
  // Element `index` of an area of these elements, as a double.
  double (*read)(const void* area, std::size_t index);
  // Writes `frames` elements from `elements` through libsndfile; returns the frames written.
  sf_count_t (*write)(SNDFILE* sound, const void* elements, sf_count_t frames);
};

struct PinFormat {
  std::string name;  // as given to --format
  const ElementFormat& element;
  bool block;  // the element's block flag alone rather than a carrier with its type flag
};

// In the order the help lists them: the blocks that a flag names alone first (f64-block, the
// module's own description of its pin), then each element type.
const std::vector<PinFormat>& pinFormats();
const PinFormat& pinFormatNamed(const std::string& name);
std::vector<std::string> pinFormatNames();
// The names as a sentence lists them: "f64-block, f64, f32, i32 or i16" for "or"; without the
// block formats, those a value pin takes.
std::string listedPinFormats(const std::string& conjunction, bool blocks = true);

// PIN_* flags of the format as a stream (or block), or as a value pin.
std::int32_t formatFlags(const PinFormat& format, bool valuePin);
