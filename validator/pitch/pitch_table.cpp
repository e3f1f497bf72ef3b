// Edits Frequency and the pitch triple of the loaded library over a table of values and reads
// both forms back through getProperty, and compares the values read with another build's: the
// property sheets of every build must be identical.
//
//   pitch_table --write FILE      writes this build's values to FILE
//   pitch_table --compare FILE    edits and compares with FILE, value by value
//
// The table: frequencies in a geometric sequence over the setter's bounds, near every
// equal-tempered note (by ulps and by fractions of a cent), and random ones, each followed by a
// pitch edit of the octave (the fractional cents the frequency left then reach the cent power); and
// every whole triple within the bounds. Each value read is also checked against the reference
// conversions as it is read (natively MPFR's correctly rounded steps).
//
// Without FILE (a cross build whose native values have not been written) --compare skips with
// exit status 77 and one line saying what to run, unless QUORVANEL_REQUIRE_NATIVE_RENDER is set,
// as the test command sets it: then it fails.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/interface/values.h"
#include "validator/support/driven_instance.h"
#include "validator/support/native_table.h"
#include "validator/support/reference_pitch.h"

namespace validator {
namespace {

constexpr int DRAWN = 20000;
// A ratio of 0.42 cents, and about 0.3, 25 and 49.99 cents.
constexpr double GEOMETRIC_STEP = 1.000242;
constexpr double CENT_FACTORS[] = {1.0001733, 1.0145453, 1.0293};

struct Readings {
  std::vector<double> values;
  std::vector<std::string> labels;  // one per value
  long unexpected = 0;

  void add(const std::string& label, double value, double expected) {
    values.push_back(value);
    labels.push_back(label);
    if (std::memcmp(&value, &expected, sizeof value) != 0 && unexpected++ < 10) {
      std::cerr << std::setprecision(17) << "pitch_table: " << label << ": " << value
                << ", the reference gives " << expected << "\n";
    }
  }
};

Triple readPitch(const DrivenInstance& instance) {
  double triple[3] = {};
  instance.table().getProperty(iface::PROP_PITCH, triple);
  return {triple[0], triple[1], triple[2]};
}

// The table's frequencies, made by IEEE arithmetic alone (no maths library, whose last bits differ
// between builds), so that every build edits the same values.
std::vector<double> frequencies() {
  std::vector<double> fs;
  // A geometric sequence over the bounds, about 60000 steps of 0.42 cents.
  for (double f = iface::FREQUENCY_MIN; f <= iface::FREQUENCY_MAX; f *= GEOMETRIC_STEP) {
    fs.push_back(f);
  }
  // Near every note (within a few ulps of the module's notes: products of SEMITONE_RATIO), by
  // ulps and by fractions of a cent.
  double power = 1.0;
  for (int n = 0; n <= 189; ++n, power *= iface::SEMITONE_RATIO) {
    for (const double note : {440.0 / power, 440.0 * power}) {
      double above = note;
      double below = note;
      for (int k = 0; k < 3; ++k) {
        fs.push_back(above);
        fs.push_back(below);
        above = std::nextafter(above, INFINITY);
        below = std::nextafter(below, 0.0);
      }
      for (const double factor : CENT_FACTORS) {
        fs.push_back(note * factor);
        fs.push_back(note / factor);
      }
    }
  }
  std::mt19937_64 random(31);
  for (int i = 0; i < DRAWN; ++i) {
    const double unit = static_cast<double>(random() >> 11) * 0x1p-53;  // [0, 1)
    fs.push_back(iface::FREQUENCY_MIN + unit * (iface::FREQUENCY_MAX - iface::FREQUENCY_MIN));
  }
  std::vector<double> inBounds;
  for (const double f : fs) {
    if (f >= iface::FREQUENCY_MIN && f <= iface::FREQUENCY_MAX) {
      inBounds.push_back(f);
    }
  }
  return inBounds;
}

// One instance for the whole table, as a host's sheet keeps one; each frequency edit rewrites the
// whole triple and each whole triple is a full edit, so no case depends on the one before.
Readings edit(const BuiltModule& library) {
  Readings readings;
  ValidatorHost host;
  DrivenInstance instance(library, host);
  char label[96];
  for (const double f : frequencies()) {
    instance.setDouble(iface::PROP_FREQUENCY, f);
    const Triple read = readPitch(instance);
    const Triple expected = frequencyToPitch(f);
    std::snprintf(label, sizeof label, "%.17g Hz", f);
    readings.add(std::string(label) + ", octave", read.octave, expected.octave);
    readings.add(std::string(label) + ", semitone", read.semitone, expected.semitone);
    readings.add(std::string(label) + ", cents", read.cents, expected.cents);
    // The octave edited next: the fractional cents stay stored.
    const double octave = read.octave < 9.0 ? read.octave + 1.0 : read.octave - 1.0;
    instance.setPitch(octave, read.semitone, read.cents);
    readings.add(std::string(label) + ", then octave " + std::to_string(octave),
                 instance.getDouble(iface::PROP_FREQUENCY),
                 pitchToFrequency({octave, read.semitone, read.cents}));
  }
  for (int o = -11; o <= 9; ++o) {
    for (int s = 0; s <= 11; ++s) {
      for (int c = -50; c <= 50; ++c) {
        const Triple t = {static_cast<double>(o), static_cast<double>(s), static_cast<double>(c)};
        instance.setDouble(iface::PROP_FREQUENCY,
                           1000.0 + o);  // a triple that differs in every component
        instance.setPitch(t.octave, t.semitone, t.cents);
        std::snprintf(label, sizeof label, "(%d, %d, %d)", o, s, c);
        readings.add(label, instance.getDouble(iface::PROP_FREQUENCY), pitchToFrequency(t));
      }
    }
  }
  return readings;
}

int compare(const Readings& mine, const std::vector<double>& other) {
  if (mine.values.size() != other.size()) {
    std::cerr << "pitch_table: the tables differ in size: " << mine.values.size() << " and "
              << other.size() << " values\n";
    return 1;
  }
  long differing = 0;
  for (std::size_t i = 0; i < other.size(); ++i) {
    if (std::memcmp(&mine.values[i], &other[i], sizeof other[i]) != 0 && differing++ < 10) {
      std::cerr << std::setprecision(17) << "pitch_table: " << mine.labels[i] << ": "
                << mine.values[i] << " here, " << other[i] << " there\n";
    }
  }
  std::cout << differing << " of " << other.size() << " values differ\n";
  return differing == 0 ? 0 : 1;
}

}  // namespace
}  // namespace validator

int main(int argc, char** argv) {
  using namespace validator;
  const std::optional<TableMode> mode = tableMode(argc, argv, "pitch_table");
  if (!mode) {
    return 2;
  }
  const BuiltModule library;
  const Readings readings = edit(library);
  if (readings.unexpected != 0) {
    std::cerr << "pitch_table: " << readings.unexpected << " values differ from the reference\n";
    return 1;
  }
  if (*mode == TableMode::write) {
    if (!writeTable("pitch_table", argv[2], readings.values.data(),
                    readings.values.size() * sizeof(double))) {
      return 1;
    }
    std::cout << readings.values.size() << " values written\n";
    return 0;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = readTable(argv[2]);
  if (!bytes) {
    return missingNativeTable("pitch_table", argv[2], "pitch values", "validator_pitch");
  }
  std::vector<double> other(bytes->size() / sizeof(double));
  std::memcpy(other.data(), bytes->data(), other.size() * sizeof(double));
  return compare(readings, other);
}
