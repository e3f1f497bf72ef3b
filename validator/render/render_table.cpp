// Renders a table of settings through the loaded library to raw samples, and compares a render
// with another build's: every source and single format, several rates and block lengths, the sine
// with and without modulation, amplitudes that drive every integer conversion to its limits.
//
//   render_table --write FILE      writes this build's render to FILE
//   render_table --compare FILE    renders and compares with FILE, element by element
//
// Saw tooth, triangle, square and noise, and every conversion, must be bit-identical. The sine
// sources may differ where the two builds' sin differs in the last bits: the comparison reports
// how many elements differ and by how many units in the last place (ulp) of the element, and
// fails when a floating element differs by more than MAX_PEAK_ULPS units in the last place of the
// peak value A (a sin that is off in its last bits moves A x sin(x) by a fraction of ulp(A), and
// by many ulps of the element itself near a zero crossing), or an integer element by more than
// MAX_SINE_UNITS.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "validator/support/driven_instance.h"
#include "validator/support/pin_formats.h"

namespace validator {
namespace {

constexpr double MAX_PEAK_ULPS = 2.0;
constexpr std::int64_t MAX_SINE_UNITS = 1;
constexpr int CALLS_PER_CASE = 3;

struct Segment {
  std::string label;
  ElementType type;
  bool sine;
  double amplitude;
  std::size_t elements;
};

ElementType typeOf(std::int32_t flags) {
  if ((flags & (FLAG_F64 | FLAG_F64_BLOCK)) != 0) {
    return ElementType::F64;
  }
  if ((flags & FLAG_F32) != 0) {
    return ElementType::F32;
  }
  return (flags & FLAG_I32) != 0 ? ElementType::I32 : ElementType::I16;
}

struct Source {
  const char* name;
  std::int32_t value;
  std::int32_t fmEnabled;
};
constexpr Source SOURCES[] = {{"sine", SINE, 0},     {"fm sine", SINE, 1},
                              {"saw tooth", SAW, 0}, {"triangle", TRIANGLE, 0},
                              {"square", SQUARE, 0}, {"noise", NOISE, 0}};
constexpr std::int32_t RATES[] = {8000, 44100, 96000};
constexpr std::int32_t BLOCKS[] = {1, 17, 256};
constexpr double AMPLITUDES[] = {30000.25, 40000.5, 3.0e9, 1.0e300};

// Renders every case on an instance of its own, on this thread, in one fixed order.
std::vector<std::uint8_t> render(const ModuleLibrary& library, std::vector<Segment>& segments) {
  std::vector<std::uint8_t> samples;
  ValidatorHost host;
  for (const Source& source : SOURCES) {
    for (const std::int32_t flags : singleFormats()) {
      for (const std::int32_t rate : RATES) {
        for (const std::int32_t block : BLOCKS) {
          for (const double amplitude : AMPLITUDES) {
            DrivenInstance instance(library, host);
            instance.setSampleRate(rate);
            instance.setInt(ID_SOURCE, source.value);
            instance.setInt(ID_FM_ENABLE, source.fmEnabled);
            instance.setDouble(ID_FREQUENCY, 1234.567);
            instance.setDouble(ID_AMPLITUDE, amplitude);
            instance.setDouble(ID_MOD_FREQUENCY, 3.25);
            instance.setDouble(ID_MOD_INDEX, 2.5);
            const std::size_t bytes = announcedBytes(flags, block);
            std::vector<std::uint8_t> area(bytes);
            HostPinRecord pin{};
            pin.data = area.data();
            pin.formatFlags = flags;
            pin.sampleCount = block;
            HostPinRecord* outputs[] = {&pin};
            for (int call = 0; call < CALLS_PER_CASE; ++call) {
              instance.table().process(outputs);
              samples.insert(samples.end(), area.begin(), area.end());
            }
            const std::string label = std::string(source.name) + ", flags " +
                                      std::to_string(flags) + ", rate " + std::to_string(rate) +
                                      ", block " + std::to_string(block) + ", amplitude " +
                                      std::to_string(amplitude);
            segments.push_back({label, typeOf(flags), source.value == SINE, amplitude,
                                bytes / elementSize(typeOf(flags)) * CALLS_PER_CASE});
          }
        }
      }
    }
  }
  return samples;
}

// Distance in units in the last place, through the ordered integer image of each value.
template <typename Float, typename Bits>
std::int64_t ulps(const std::uint8_t* a, const std::uint8_t* b) {
  Bits x;
  Bits y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  const auto ordered = [](Bits bits) {
    return bits < 0 ? static_cast<std::int64_t>(std::numeric_limits<Bits>::min()) - bits
                    : static_cast<std::int64_t>(bits);
  };
  const std::int64_t d = ordered(x) - ordered(y);
  return d < 0 ? -d : d;
}

template <typename Integer>
std::int64_t units(const std::uint8_t* a, const std::uint8_t* b) {
  Integer x;
  Integer y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  const std::int64_t d = std::int64_t{x} - std::int64_t{y};
  return d < 0 ? -d : d;
}

// The difference of two floating elements in units of the last place of the peak value.
template <typename Float>
double peakUlps(const std::uint8_t* a, const std::uint8_t* b, double amplitude) {
  Float x;
  Float y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  const auto peak = static_cast<Float>(amplitude);
  const double ulp =
      static_cast<double>(std::nextafter(peak, std::numeric_limits<Float>::infinity()) - peak);
  return std::fabs(static_cast<double>(x) - static_cast<double>(y)) / ulp;
}

std::int64_t distance(ElementType type, const std::uint8_t* a, const std::uint8_t* b) {
  switch (type) {
    case ElementType::F64:
      return ulps<double, std::int64_t>(a, b);
    case ElementType::F32:
      return ulps<float, std::int32_t>(a, b);
    case ElementType::I32:
      return units<std::int32_t>(a, b);
    default:
      return units<std::int16_t>(a, b);
  }
}

int compare(const std::vector<std::uint8_t>& mine, const std::vector<std::uint8_t>& other,
            const std::vector<Segment>& segments) {
  if (mine.size() != other.size()) {
    std::cerr << "render_table: the renders differ in size: " << mine.size() << " and "
              << other.size() << " bytes\n";
    return 1;
  }
  long sineElements = 0;
  long sineDiffering = 0;
  long otherElements = 0;
  long otherDiffering = 0;
  std::int64_t worstFloat = 0;
  double worstPeak = 0.0;
  std::int64_t worstInteger = 0;
  std::size_t offset = 0;
  for (const Segment& segment : segments) {
    const std::size_t size = elementSize(segment.type);
    for (std::size_t e = 0; e < segment.elements; ++e, offset += size) {
      const std::int64_t d = distance(segment.type, mine.data() + offset, other.data() + offset);
      const bool floating = segment.type == ElementType::F64 || segment.type == ElementType::F32;
      (segment.sine ? sineElements : otherElements) += 1;
      if (d == 0 && std::memcmp(mine.data() + offset, other.data() + offset, size) == 0) {
        continue;
      }
      if (!segment.sine) {
        if (otherDiffering++ < 5) {
          std::cerr << "render_table: differs at element " << e << " of " << segment.label << "\n";
        }
        continue;
      }
      ++sineDiffering;
      std::int64_t& worst = floating ? worstFloat : worstInteger;
      worst = d > worst ? d : worst;
      if (floating) {
        const double peak =
            segment.type == ElementType::F64
                ? peakUlps<double>(mine.data() + offset, other.data() + offset, segment.amplitude)
                : peakUlps<float>(mine.data() + offset, other.data() + offset, segment.amplitude);
        worstPeak = peak > worstPeak ? peak : worstPeak;
      }
    }
  }
  std::cout << "saw tooth, triangle, square and noise: " << otherDiffering << " of "
            << otherElements << " elements differ\n"
            << "sine sources: " << sineDiffering << " of " << sineElements
            << " elements differ; floating ones by at most " << worstFloat
            << " ulp of the element, " << worstPeak << " ulp of the peak value (bound "
            << MAX_PEAK_ULPS << "); integer ones by at most " << worstInteger << " (bound "
            << MAX_SINE_UNITS << ")\n";
  const bool sineWithinBounds = worstPeak <= MAX_PEAK_ULPS && worstInteger <= MAX_SINE_UNITS;
  return otherDiffering == 0 && sineWithinBounds ? 0 : 1;
}

}  // namespace
}  // namespace validator

int main(int argc, char** argv) {
  using namespace validator;
  if (argc != 3 ||
      (std::strcmp(argv[1], "--write") != 0 && std::strcmp(argv[1], "--compare") != 0)) {
    std::cerr << "usage: render_table --write FILE | --compare FILE\n";
    return 2;
  }
  const ModuleLibrary library;
  std::vector<Segment> segments;
  const std::vector<std::uint8_t> samples = render(library, segments);
  if (std::strcmp(argv[1], "--write") == 0) {
    const std::string partial = std::string(argv[2]) + ".partial";
    std::ofstream out(partial, std::ios::binary);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size()));
    out.close();
    if (!out || std::rename(partial.c_str(), argv[2]) != 0) {
      std::cerr << "render_table: " << argv[2] << ": cannot write\n";
      return 1;
    }
    std::cout << samples.size() << " bytes in " << segments.size() << " cases\n";
    return 0;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "render_table: " << argv[2]
              << ": cannot read (the native preset's tests write it)\n";
    return 1;
  }
  const std::vector<std::uint8_t> other((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return compare(samples, other, segments);
}
