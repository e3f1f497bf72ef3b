// The sweep: every source on every accepted pin format, at every block size and rate of the grid
// and with the settings at their edges, each call checked byte for byte.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <vector>

#include "tests/support/fresh_thread.h"
#include "validator/support/pin_formats.h"
#include "validator/sweep/sweep_runner.h"

namespace validator {
namespace {

// The Win32 build under Wine runs a smaller grid, unless QUORVANEL_FULL_GRID is set.
bool smallGrid() {
#if defined(VALIDATOR_SMALL_GRID)
  return std::getenv("QUORVANEL_FULL_GRID") == nullptr;
#else
  return false;
#endif
}

constexpr std::int32_t BLOCK_SIZES[] = {0, 1, 2, 17, 256, 4096, -1, INT32_MIN};
constexpr std::int32_t RATES[] = {8000, 22050, 44100, 48000, 96000, 192000};
constexpr std::size_t AREA_CAPACITY = 4096 * 8;

const BuiltModule& library() {
  static const BuiltModule loaded;
  return loaded;
}

FrequencyEdit hz(const char* label, double value) {
  return {label, false, value, {}};
}

const FrequencyEdit A440 = hz("440", 440.0);

// The sources, plain and modulated sine, with mute on and an unknown source value as well.
std::vector<Setting> sourceSettings(std::int32_t rate, FrequencyEdit f, double amplitude) {
  std::vector<Setting> settings;
  for (const std::int32_t source : {iface::SRC_SINE, iface::SRC_SAW, iface::SRC_TRIANGLE,
                                    iface::SRC_SQUARE, iface::SRC_NOISE}) {
    settings.push_back({source, 0, 0, rate, f, amplitude, 10.0, 10.0});
  }
  settings.push_back({iface::SRC_SINE, 1, 0, rate, f, amplitude, 10.0, 10.0});
  return settings;
}

std::vector<std::int32_t> acceptedFormats() {
  if (smallGrid()) {
    std::vector<std::int32_t> formats = singleFormats();
    formats.insert(formats.end(), multiFormats().begin(), multiFormats().end());
    return formats;
  }
  std::vector<std::int32_t> formats;
  for (const std::int32_t flags : knownFlagCombinations()) {
    if (acceptable(flags)) {
      formats.push_back(flags);
    }
  }
  return formats;
}

std::vector<std::int32_t> edgeFormats() {
  std::vector<std::int32_t> formats = singleFormats();
  formats.push_back(ALL_FLAGS);
  return formats;
}

// Runs the body with a runner on a thread of its own, whose noise generator starts from its first
// state, and reports what the runner found.
template <typename Body>
void withRunnerOnFreshThread(AreaEnd end, Body body) {
  SweepReport report;
  onFreshThread([&] {
    SweepRunner runner(library(), AREA_CAPACITY, end);
    body(runner);
    report = runner.report;
  });
  for (const std::string& failure : report.failures) {
    ADD_FAILURE() << failure;
  }
  std::cout << "  " << report.calls << " process calls, " << report.elements
            << " elements checked\n";
  for (const auto& [exception, count] : report.exceptions) {
    std::cout << "  declared exception, " << name(exception) << ": " << count << " elements\n";
  }
}

void sweep(const std::vector<SweepCase>& cases, AreaEnd end) {
  withRunnerOnFreshThread(end, [&](SweepRunner& runner) {
    for (const SweepCase& c : cases) {
      runner.run(c);
    }
  });
}

// The formats the sweep takes as accepted are the ones the module accepts: every combination of
// the known flags, alone and with unknown bits, proposed through requestPinType.
TEST(Sweep, TheAcceptedFormatsAreTheOnesTheModuleAccepts) {
  ValidatorHost host;
  DrivenInstance instance(library(), host);
  for (const std::int32_t known : knownFlagCombinations()) {
    for (const std::int32_t unknown : {0, 0x10, 0x80, 0x200, INT32_MIN}) {
      iface::PinRecord proposal{};
      proposal.formatFlags = known | unknown;
      host.calls.clear();
      instance.table().requestPinType(iface::SIDE_OUTPUT, &proposal);
      const bool accepted = !host.calls.empty() && host.calls[0].code == iface::CB_SET_PIN_TYPE;
      EXPECT_EQ(accepted, acceptable(proposal.formatFlags))
          << "flags 0x" << std::hex << proposal.formatFlags;
    }
  }
}

std::vector<SweepCase> formatGrid() {
  std::vector<SweepCase> cases;
  std::vector<Setting> settings = sourceSettings(48000, hz("1000.3", 1000.3), 1000.5);
  settings.push_back({iface::SRC_SINE, 0, 1, 48000, A440, 1000.5, 10.0, 10.0});  // muted
  settings.push_back({5, 0, 0, 48000, A440, 1000.5, 10.0, 10.0});                // no such source
  for (const std::int32_t flags : acceptedFormats()) {
    for (const std::int32_t count : BLOCK_SIZES) {
      for (const Setting& s : settings) {
        cases.push_back({s, flags, count});
      }
    }
  }
  return cases;
}

TEST(Sweep, EveryAcceptedFormatAndBlockSizeWithGuardBytes) {
  sweep(formatGrid(), AreaEnd::guardBytes);
}

TEST(Sweep, EveryAcceptedFormatAndBlockSizeWithANoAccessPageAfterTheArea) {
  sweep(formatGrid(), AreaEnd::noAccessPage);
}

TEST(Sweep, RatesAndFrequenciesAtTheirEdges) {
  std::vector<SweepCase> cases;
  const std::vector<std::int32_t> rates =
      smallGrid() ? std::vector<std::int32_t>{8000, 48000}
                  : std::vector<std::int32_t>(std::begin(RATES), std::end(RATES));
  for (const std::int32_t rate : rates) {
    const double half = rate * 0.5;
    const FrequencyEdit frequencies[] = {
        hz("0 (the lower bound)", 0.0),
        hz("1e9 (the upper bound)", 1.0e9),
        {"pitch (-11, 0, -50)", true, 0.0, {-11.0, 0.0, -50.0}},
        {"pitch (9, 11, 50)", true, 0.0, {9.0, 11.0, 50.0}},
        hz("half the rate", half),
        hz("just below half the rate", std::nextafter(half, 0.0)),
        hz("just above half the rate", std::nextafter(half, 1.0e9)),
    };
    for (const FrequencyEdit& f : frequencies) {
      for (const Setting& s : sourceSettings(rate, f, 30000.25)) {
        for (const std::int32_t flags : edgeFormats()) {
          for (const std::int32_t count : {17, 256}) {
            cases.push_back({s, flags, count});
          }
        }
      }
    }
  }
  sweep(cases, AreaEnd::guardBytes);
}

TEST(Sweep, AmplitudesAtTheirEdges) {
  const double amplitudes[] = {0.0,          1.0,     32767.0, 32768.0,
                               2147483648.0, 1.0e300, DBL_MAX, 4.9e-324};
  std::vector<SweepCase> cases;
  for (const double a : amplitudes) {
    for (const Setting& s : sourceSettings(44100, hz("1000.3", 1000.3), a)) {
      for (const std::int32_t flags : edgeFormats()) {
        cases.push_back({s, flags, 256});
      }
    }
  }
  sweep(cases, AreaEnd::guardBytes);
}

TEST(Sweep, ModulationAtItsEdges) {
  std::vector<SweepCase> cases;
  for (const std::int32_t rate : {8000, 192000}) {
    for (const double index : {0.0, 1.0e6}) {
      for (const double fm : {0.0, 10.0, 1.0e300, 1.0e308}) {
        const Setting s{iface::SRC_SINE, 1, 0, rate, hz("1000.3", 1000.3), 16384.0, fm, index};
        for (const std::int32_t flags : edgeFormats()) {
          cases.push_back({s, flags, 256});
        }
      }
    }
  }
  sweep(cases, AreaEnd::guardBytes);
}

TEST(Sweep, ACounterNearItsWrap) {
  withRunnerOnFreshThread(AreaEnd::guardBytes, [](SweepRunner& runner) {
    // The counter probe after the approach takes one element more: the first case starts 8
    // elements before the wrap, so its first block crosses it.
    runner.approachCounter(2147483647u - 9u);
    for (const Setting& s : sourceSettings(48000, hz("1000.3", 1000.3), 1000.5)) {
      for (const std::int32_t flags : edgeFormats()) {
        runner.run({s, flags, 17});
      }
    }
  });
}

}  // namespace
}  // namespace validator
