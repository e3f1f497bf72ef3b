// Renders a table of settings through the loaded library to raw samples, and compares a render
// with another build's: every source and single format, several rates and block lengths, the sine
// with and without modulation, amplitudes that drive every integer conversion to its limits.
//
//   render_table --write FILE      writes this build's render to FILE
//   render_table --compare FILE    renders and compares with FILE, element by element
//
// Every element must be bit-identical: the sine is correctly rounded in every build, and the other
// sources and the conversions are exact IEEE arithmetic. Each call is also checked against the
// signal oracle as it is rendered, so that the native render that the cross builds' must equal is
// itself the oracle's, with MPFR's sine.
//
// Without FILE (a cross build whose native render has not been written) --compare skips with
// exit status 77 and one line saying what to run, unless QUORVANEL_REQUIRE_NATIVE_RENDER is set,
// as the test command sets it: then it fails.
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/oracle/signal_oracle.h"
#include "validator/support/driven_instance.h"
#include "validator/support/native_table.h"
#include "validator/support/pin_formats.h"

namespace validator {
namespace {

constexpr int CALLS_PER_CASE = 3;

struct Segment {
  std::string label;
  PinElementType type;
  std::size_t elements;
};

PinElementType typeOf(std::int32_t flags) {
  if ((flags & (iface::PIN_F64 | iface::PIN_F64_BLOCK)) != 0) {
    return PinElementType::f64;
  }
  if ((flags & iface::PIN_F32) != 0) {
    return PinElementType::f32;
  }
  return (flags & iface::PIN_I32) != 0 ? PinElementType::i32 : PinElementType::i16;
}

struct Source {
  const char* name;
  std::int32_t value;
  std::int32_t fmEnabled;
};
constexpr Source SOURCES[] = {
    {"sine", iface::SRC_SINE, 0},     {"fm sine", iface::SRC_SINE, 1},
    {"saw tooth", iface::SRC_SAW, 0}, {"triangle", iface::SRC_TRIANGLE, 0},
    {"square", iface::SRC_SQUARE, 0}, {"noise", iface::SRC_NOISE, 0}};
constexpr std::int32_t RATES[] = {8000, 44100, 96000};
constexpr std::int32_t BLOCKS[] = {1, 17, 256};
constexpr double AMPLITUDES[] = {30000.25, 40000.5, 3.0e9, 1.0e300};

// Renders every case on an instance of its own, on this thread, in one fixed order, and counts
// the calls whose area is not what the oracle expects.
std::vector<std::uint8_t> render(const BuiltModule& library, std::vector<Segment>& segments,
                                 long& unexpected) {
  std::vector<std::uint8_t> samples;
  ValidatorHost host;
  std::uint32_t noise = oracle::FIRST_NOISE_STATE;  // this thread has not drawn before
  for (const Source& source : SOURCES) {
    for (const std::int32_t flags : singleFormats()) {
      for (const std::int32_t rate : RATES) {
        for (const std::int32_t block : BLOCKS) {
          for (const double amplitude : AMPLITUDES) {
            DrivenInstance instance(library, host);
            instance.setSampleRate(rate);
            instance.setInt(iface::PROP_SOURCE, source.value);
            instance.setInt(iface::PROP_FM_ENABLE, source.fmEnabled);
            instance.setDouble(iface::PROP_FREQUENCY, 1234.567);
            instance.setDouble(iface::PROP_AMPLITUDE, amplitude);
            instance.setDouble(iface::PROP_MOD_FREQUENCY, 3.25);
            instance.setDouble(iface::PROP_MOD_INDEX, 2.5);
            const std::size_t bytes = announcedBytes(flags, block);
            std::vector<std::uint8_t> area(bytes);
            iface::PinRecord pin{};
            pin.data = area.data();
            pin.formatFlags = flags;
            pin.sampleCount = block;
            iface::PinRecord* outputs[] = {&pin};
            const std::string label = std::string(source.name) + ", flags " +
                                      std::to_string(flags) + ", rate " + std::to_string(rate) +
                                      ", block " + std::to_string(block) + ", amplitude " +
                                      std::to_string(amplitude);
            for (int call = 0; call < CALLS_PER_CASE; ++call) {
              const ExpectedCall expected =
                  expectProcess(instance.processInputs(noise), flags, block, area);
              instance.table().process(outputs);
              const std::string difference = compareArea(expected, area);
              if (!difference.empty() && unexpected++ < 10) {
                std::cerr << "render_table: call " << call << " of " << label
                          << ", against the oracle: " << difference << "\n";
              }
              instance.counter = expected.counter;
              noise = expected.noise;
              samples.insert(samples.end(), area.begin(), area.end());
            }
            segments.push_back(
                {label, typeOf(flags), bytes / elementSize(typeOf(flags)) * CALLS_PER_CASE});
          }
        }
      }
    }
  }
  return samples;
}

// The value of the element at `at`, for a message.
double valueAt(PinElementType type, const std::uint8_t* at) {
  switch (type) {
    case PinElementType::f64: {
      double v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case PinElementType::f32: {
      float v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case PinElementType::i32: {
      std::int32_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    default: {
      std::int16_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
  }
}

int compare(const std::vector<std::uint8_t>& mine, const std::vector<std::uint8_t>& other,
            const std::vector<Segment>& segments) {
  if (mine.size() != other.size()) {
    std::cerr << "render_table: the renders differ in size: " << mine.size() << " and "
              << other.size() << " bytes\n";
    return 1;
  }
  long elements = 0;
  long differing = 0;
  std::size_t offset = 0;
  for (const Segment& segment : segments) {
    const std::size_t size = elementSize(segment.type);
    for (std::size_t e = 0; e < segment.elements; ++e, offset += size) {
      ++elements;
      if (std::memcmp(mine.data() + offset, other.data() + offset, size) != 0 && differing++ < 10) {
        std::cerr << std::setprecision(17) << "render_table: element " << e << " of "
                  << segment.label << ": " << valueAt(segment.type, mine.data() + offset)
                  << " here, " << valueAt(segment.type, other.data() + offset) << " there\n";
      }
    }
  }
  std::cout << differing << " of " << elements << " elements differ\n";
  return differing == 0 ? 0 : 1;
}

}  // namespace
}  // namespace validator

int main(int argc, char** argv) {
  using namespace validator;
  const std::optional<TableMode> mode = tableMode(argc, argv, "render_table");
  if (!mode) {
    return 2;
  }
  const BuiltModule library;
  std::vector<Segment> segments;
  long unexpected = 0;
  const std::vector<std::uint8_t> samples = render(library, segments, unexpected);
  if (unexpected != 0) {
    std::cerr << "render_table: " << unexpected << " calls differ from the oracle\n";
    return 1;
  }
  if (*mode == TableMode::write) {
    if (!writeTable("render_table", argv[2], samples.data(), samples.size())) {
      return 1;
    }
    std::cout << samples.size() << " bytes in " << segments.size() << " cases\n";
    return 0;
  }
  const std::optional<std::vector<std::uint8_t>> other = readTable(argv[2]);
  if (!other) {
    return missingNativeTable("render_table", argv[2], "render", "validator_render");
  }
  return compare(samples, *other, segments);
}
