/*
 * Serves element types and pin formats from one constant table. The first call of pinFormats turns
 * the rows into formats, and the lookup and the name lists walk that same list, so they agree in
 * content and order. A row's function pointers then let a caller read elements as doubles or write
 * them with libsndfile without knowing their type.
 */
#include "tool/pin_format.h"

#include <strings.h>

#include <cstring>

#include "host/pin_record.h"
#include "tool/suggestion.h"
#include "tool/tool_error.h"

namespace {

template <typename Element>
double read(const void* area, std::size_t index) {
  // Copied as bytes rather than read through a cast pointer, so the area needs no alignment for
  // Element. The index counts elements: index 3 of 16-bit samples starts at byte 6.
  Element value;
  std::memcpy(&value, static_cast<const unsigned char*>(area) + index * sizeof value, sizeof value);
  return static_cast<double>(value);
}

// libsndfile counts frames here, not values, so `elements` must hold one value per channel for
// each frame.
sf_count_t writeShorts(SNDFILE* sound, const void* elements, sf_count_t frames) {
  return sf_writef_short(sound, static_cast<const short*>(elements), frames);
}
sf_count_t writeInts(SNDFILE* sound, const void* elements, sf_count_t frames) {
  return sf_writef_int(sound, static_cast<const int*>(elements), frames);
}
sf_count_t writeFloats(SNDFILE* sound, const void* elements, sf_count_t frames) {
  return sf_writef_float(sound, static_cast<const float*>(elements), frames);
}
sf_count_t writeDoubles(SNDFILE* sound, const void* elements, sf_count_t frames) {
  return sf_writef_double(sound, static_cast<const double*>(elements), frames);
}

// In the order the help lists them. i32 carries 24-in-32 samples: the module's full scale for a
// 24-bit sample width is 8388607 x 256, whose half is the default amplitude.
const ElementFormat ELEMENT_FORMATS[] = {
    {"f64", PIN_F64, PIN_F64_BLOCK, sizeof(double), true, 1.0, -1.0, 1.0, 16, "floats", 0.5,
     SF_FORMAT_DOUBLE, 0, read<double>, writeDoubles},
    {"f32", PIN_F32, 0, sizeof(float), true, 1.0, -1.0, 1.0, 16, "floats", 0.5, SF_FORMAT_FLOAT, 0,
     read<float>, writeFloats},
    {"i32", PIN_I32, 0, sizeof(std::int32_t), false, 2147483648.0, -2147483648.0, 2147483647.0, 24,
     "24-in-32 samples", 1073741696.0, SF_FORMAT_PCM_32, SF_FORMAT_PCM_24, read<std::int32_t>,
     writeInts},
    {"i16", PIN_I16, 0, sizeof(std::int16_t), false, 32768.0, -32768.0, 32767.0, 16,
     "16-bit samples", 16384.0, SF_FORMAT_PCM_16, 0, read<std::int16_t>, writeShorts},
};

// The writers above hand areas of std::int16_t and std::int32_t to libsndfile as short and int,
// which works only while the sizes agree.
static_assert(sizeof(short) == sizeof(std::int16_t) && sizeof(int) == sizeof(std::int32_t));

}  // namespace

const std::vector<PinFormat>& pinFormats() {
  // Each entry refers to its table row rather than copying it, which holds because the table lasts
  // as long as the program.
  static const std::vector<PinFormat> formats = [] {
    std::vector<PinFormat> list;
    for (const ElementFormat& element : ELEMENT_FORMATS) {
      if (element.blockFlag != 0) {
        list.push_back({std::string(element.name) + "-block", element, true});
      }
    }
    for (const ElementFormat& element : ELEMENT_FORMATS) {
      list.push_back({element.name, element, false});
    }
    return list;
  }();
  return formats;
}

const PinFormat& pinFormatNamed(const std::string& name) {
  for (const PinFormat& format : pinFormats()) {
    if (strcasecmp(name.c_str(), format.name.c_str()) == 0) {
      return format;
    }
  }
  throw UsageError("--format: unknown format " + name + didYouMean(name, pinFormatNames()) +
                   " (the formats are " + listedPinFormats("and") + ")");
}

std::vector<std::string> pinFormatNames() {
  std::vector<std::string> names;
  for (const PinFormat& format : pinFormats()) {
    names.push_back(format.name);
  }
  return names;
}

std::string listedPinFormats(const std::string& conjunction, bool blocks) {
  std::vector<std::string> names;
  for (const PinFormat& format : pinFormats()) {
    if (blocks || !format.block) {
      names.push_back(format.name);
    }
  }
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Four names with "or" give "f64, f32, i32 or i16". A single name meets i == 0 first, so it
    // gets no conjunction.
    listed += (i == 0 ? "" : i + 1 == names.size() ? " " + conjunction + " " : ", ") + names[i];
  }
  return listed;
}

std::int32_t formatFlags(const PinFormat& format, bool valuePin) {
  // A block flag stands by itself, so valuePin changes nothing for a block format.
  if (format.block) {
    return format.element.blockFlag;
  }
  return (valuePin ? PIN_VALUE : PIN_STREAM) | format.element.typeFlag;
}
