// Renders every periodic source on every single pin format, and on two multi-format pins, across
// the sample counter's wrap from 2^31 - 1 to -2^31, through the built library as a host drives it.
//
//   wrap_renders MODULE OUTDIR    writes OUTDIR/wrap-SOURCE-FORMAT.raw, the elements of each call
//
// Each case runs on a fresh instance: silent blocks (a frequency above half the rate, which still
// moves the counter) bring its counter close before the wrap, then the tone is set and calls of
// odd lengths are rendered across it, each into an area filled with a marker first.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/pin_record.h"
#include "hostsim/substitute_host.h"
#include "tests/interface/interface.h"

namespace {

constexpr std::int32_t RATE = 8000;
constexpr std::int32_t SILENT_BLOCK = 1 << 20;
constexpr std::int64_t WRAP = std::int64_t{1} << 31;
// The calls after the approach, and how far before the wrap the approach stops: a block pin's
// second call crosses it; a value pin moves the counter by one per call, so its third call is the
// first after it.
constexpr std::int32_t CALL_LENGTHS[] = {97, 131, 3, 1, 64};
constexpr std::int32_t BLOCK_LEAD = 150;
constexpr std::int32_t VALUE_LEAD = 2;
constexpr int MARKER = 0xA5;

struct Source {
  const char* name;
  std::int32_t value;
  std::int32_t fm;
};
constexpr Source SOURCES[] = {{"sine", iface::SRC_SINE, 0},
                              {"fmsine", iface::SRC_SINE, 1},
                              {"saw", iface::SRC_SAW, 0},
                              {"triangle", iface::SRC_TRIANGLE, 0},
                              {"square", iface::SRC_SQUARE, 0}};

struct Format {
  const char* name;
  std::int32_t flags;
};
constexpr Format FORMATS[] = {
    {"f64block", iface::PIN_F64_BLOCK},
    {"i32", iface::PIN_STREAM | iface::PIN_I32},
    {"i16", iface::PIN_STREAM | iface::PIN_I16},
    {"f32", iface::PIN_STREAM | iface::PIN_F32},
    {"f64", iface::PIN_STREAM | iface::PIN_F64},
    {"value-i32", iface::PIN_VALUE | iface::PIN_I32},
    {"value-i16", iface::PIN_VALUE | iface::PIN_I16},
    {"value-f32", iface::PIN_VALUE | iface::PIN_F32},
    {"value-f64", iface::PIN_VALUE | iface::PIN_F64},
    {"i16-f32", iface::PIN_STREAM | iface::PIN_I16 | iface::PIN_F32},
    {"f64block-value-i32", iface::PIN_F64_BLOCK | iface::PIN_VALUE | iface::PIN_I32},
};

void setDouble(SubstituteHost& host, std::int32_t id, double value) {
  host.trySet(id, &value);
}

void setInt(SubstituteHost& host, std::int32_t id, std::int32_t value) {
  host.trySet(id, &value);
}

// Brings a fresh instance's counter to `lead` elements before the wrap with silent i16 blocks.
void approachWrap(SubstituteHost& host, std::vector<double>& area, std::int32_t lead) {
  setDouble(host, iface::PROP_FREQUENCY, 16000.0);  // above half the rate: the gate writes zeros
  if (!host.proposePinFormat(iface::PIN_STREAM | iface::PIN_I16)) {
    throw HostError("the i16 stream format was refused");
  }
  std::int64_t remaining = WRAP - lead;
  while (remaining > 0) {
    const auto count =
        static_cast<std::int32_t>(remaining < SILENT_BLOCK ? remaining : SILENT_BLOCK);
    host.processInto(area.data(), count);
    remaining -= count;
  }
}

std::vector<std::uint8_t> renderCase(const std::string& modulePath, const Source& source,
                                     const Format& format) {
  HostSettings settings;
  settings.sampleRate = RATE;
  SubstituteHost host(modulePath, settings);
  std::vector<double> area(SILENT_BLOCK);
  setInt(host, iface::PROP_SOURCE, source.value);
  const bool valueOnly = (format.flags & (iface::PIN_STREAM | iface::PIN_F64_BLOCK)) == 0;
  approachWrap(host, area, valueOnly ? VALUE_LEAD : BLOCK_LEAD);
  setInt(host, iface::PROP_FM_ENABLE, source.fm);
  setDouble(host, iface::PROP_FREQUENCY, 1234.5);
  setDouble(host, iface::PROP_AMPLITUDE, 30000.75);
  setDouble(host, iface::PROP_MOD_FREQUENCY, 7.25);
  setDouble(host, iface::PROP_MOD_INDEX, 3.5);
  if (!host.proposePinFormat(format.flags)) {
    throw HostError(std::string("format ") + format.name + " was refused");
  }
  std::vector<std::uint8_t> bytes;
  for (const std::int32_t length : CALL_LENGTHS) {
    const std::size_t size = static_cast<std::size_t>(length) * sizeof(double);
    std::memset(area.data(), MARKER, size);  // what the call leaves shows
    host.processInto(area.data(), length);
    const auto* first = reinterpret_cast<const std::uint8_t*>(area.data());
    bytes.insert(bytes.end(), first, first + size);
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: wrap_renders MODULE OUTDIR\n";
    return 2;
  }
  try {
    for (const Source& source : SOURCES) {
      for (const Format& format : FORMATS) {
        const std::vector<std::uint8_t> bytes = renderCase(argv[1], source, format);
        const std::string path =
            std::string(argv[2]) + "/wrap-" + source.name + "-" + format.name + ".raw";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
          std::cerr << "wrap_renders: cannot write " << path << "\n";
          return 1;
        }
      }
    }
  } catch (const HostError& error) {
    std::cerr << "wrap_renders: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
