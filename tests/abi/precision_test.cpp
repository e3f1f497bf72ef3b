/*
 * Converts between frequency and pitch through the loaded module in both directions while the
 * calling thread's x87 control word is set to each of three precisions. The same exact results are
 * expected at every precision, and the call that sets the property must leave the control word as
 * it found it. Expected cents come from the committed file and expected frequencies from a table
 * in the second test. HostPrecision confines the changed word to the block around the calls, so
 * the results are compared after the thread's own word is back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/abi/raw_instance.h"
#include "tests/maths/pitch/expected_pitch_path.h"
#include "tests/support/hostile_fp_environment.h"
#include "tests/support/worked_pitch.h"

namespace {

// The precision-control bits of the x87 control word for 24, 53 and 64 bits.
struct Precision {
  const char* name;
  std::uint16_t bits;
};
constexpr Precision kPrecisions[] = {{"24 bits", 0x000}, {"53 bits", 0x200}, {"64 bits", 0x300}};
constexpr std::uint16_t kPrecisionMask = 0x300;

// The calling thread at a given x87 precision for a scope, as a host thread may be.
class HostPrecision {
 public:
  // Only the two precision bits are replaced, so the rounding mode and exception masks stay as the
  // thread had them: 0x27F with bits 0x300 becomes 0x37F.
  explicit HostPrecision(std::uint16_t bits) : saved_(readFpControlWords().x87Control) {
    setX87ControlWord(static_cast<std::uint16_t>((saved_ & ~kPrecisionMask) | bits));
  }
  ~HostPrecision() { setX87ControlWord(saved_); }
  // A copy would write the saved word back a second time, possibly after the scope had ended.
  HostPrecision(const HostPrecision&) = delete;
  HostPrecision& operator=(const HostPrecision&) = delete;

 private:
  std::uint16_t saved_;
};

// The cents of a worked frequency as the committed file of expected pitch values gives them:
// each step correctly rounded, from MPFR.
double expectedCents(double frequency) {
  const ExpectedPitchSet& set = pitchSet(
      committedExpectedPitch(), FREQUENCY_SETS + std::string("worked values and the bounds"));
  for (const std::vector<double>& c : set.cases) {
    // Comparing bits makes the match exact, so the caller must pass the very double the file
    // holds. Element 0 of a case is the frequency and element 3 the cents.
    if (std::bit_cast<std::uint64_t>(c[0]) == std::bit_cast<std::uint64_t>(frequency)) {
      return c[3];
    }
  }
  // The failure is recorded without leaving the function, so the 0.0 only lets the caller run on
  // in a test that has already failed.
  ADD_FAILURE() << "no expected triple for " << frequency << " Hz";
  return 0.0;
}

class Pitch : public ::testing::Test {
 protected:
  RawHost host;
  // Declared after host, so it is destroyed first and unloads its instance while the library is
  // still loaded.
  RawInstance effect{host};
};

TEST_F(Pitch, FrequencyToPitchGivesTheWorkedTriplesAtEveryHostPrecision) {
  for (const Precision& precision : kPrecisions) {
    for (const WorkedTriple& c : WORKED_TRIPLES) {
      SCOPED_TRACE(testing::Message() << precision.name << ", " << c.frequency << " Hz");
      double triple[3] = {};
      std::uint16_t after = 0;
      {
        const HostPrecision threadPrecision(precision.bits);
        const std::uint16_t before = readFpControlWords().x87Control;
        effect.set<double>(iface::PROP_FREQUENCY, c.frequency);
        after = readFpControlWords().x87Control;
        effect.call(iface::SLOT_GET_PROPERTY, {iface::PROP_PITCH, address(triple)});
        EXPECT_EQ(after, before);
      }
      EXPECT_EQ(triple[0], c.octave);
      EXPECT_EQ(triple[1], c.semitone);
      // Bits are compared because 0.0 and -0.0 are equal as doubles, and the sign of zero cents
      // counts.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(triple[2]),
                std::bit_cast<std::uint64_t>(expectedCents(c.frequency)));
      EXPECT_NEAR(triple[2], c.cents, c.centsDigits + LIBM_DRIFT);
    }
  }
}

TEST_F(Pitch, PitchToFrequencyGivesTheWorkedFrequenciesAtEveryHostPrecision) {
  // Octave 4, semitone 9 is 440 Hz, so {5, 0, 0} lies 12 - 9 = 3 semitones above it: 440 x
  // 2^(3/12) = 523.2511.
  const struct {
    double triple[3];
    double frequency;
  } cases[] = {
      {{5, 0, 0}, 523.2511306011763},
      {{5, 11, 44}, 1013.1928225958276},
      {{9, 11, 50}, iface::PITCH_FREQUENCY_HIGHEST},
      {{-11, 0, -50}, iface::PITCH_FREQUENCY_LOWEST},
      {{-11, 0, 0}, iface::FREQUENCY_MIN},
  };
  for (const Precision& precision : kPrecisions) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << precision.name << ", " << c.triple[0] << " " << c.triple[1]
                                      << " " << c.triple[2]);
      // Starting each case from 440 Hz keeps a pitch call that changed nothing from passing on the
      // previous precision's result.
      effect.set<double>(iface::PROP_FREQUENCY, 440.0);
      double triple[3] = {c.triple[0], c.triple[1], c.triple[2]};
      {
        const HostPrecision threadPrecision(precision.bits);
        const std::uint16_t before = readFpControlWords().x87Control;
        effect.call(iface::SLOT_SET_PROPERTY, {iface::PROP_PITCH, address(triple), 0u});
        EXPECT_EQ(readFpControlWords().x87Control, before);
      }
      EXPECT_EQ(effect.get<double>(iface::PROP_FREQUENCY), c.frequency);
    }
  }
}

}  // namespace
