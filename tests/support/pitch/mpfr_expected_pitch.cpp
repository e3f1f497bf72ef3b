/*
 * Builds the cases of expected pitch values: arguments paired with results that MPFR rounds
 * correctly. Small helpers make the arguments by stepping through neighbouring doubles, by
 * logarithmic spacing, by seeded draws, or by a search that keeps the candidates nearest a
 * rounding midpoint. The family functions pass these arguments to the functions of mpfr_pitch.h
 * and return named sets, which mpfrExpectedPitch joins in a fixed order. Seeds, loop bounds and
 * loop order all decide the output, so changing one of them changes the expected values or their
 * places.
 */
#include "tests/support/pitch/mpfr_expected_pitch.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>

#include "tests/interface/values.h"
#include "tests/support/oracle/exact_arithmetic.h"
#include "tests/support/pitch/mpfr_pitch.h"
#include "tests/support/pitch/pitch_steps.h"
#include "tests/support/sine/double_bits.h"

namespace {

// The bounds of a pitch edit, as whole numbers.
constexpr int OCTAVE_LOWEST = static_cast<int>(iface::OCTAVE_MIN);
constexpr int OCTAVE_HIGHEST = static_cast<int>(iface::OCTAVE_MAX);
constexpr int CENTS_BOUND = static_cast<int>(iface::CENTS_MAX);
// The ranges of the logarithm's and the cent power's arguments in the conversions
// (maths/pitch/logarithm.h, maths/pitch/power.h), a little widened.
constexpr double LOG_LOWEST = 1.7e-5;
// logSpaced and drawnPatterns take these ends as inclusive, so both must stay positive and the
// lower one must come first.
constexpr double LOG_HIGHEST = 5.6e4;
constexpr double CENTS_LOWEST = 0.97;
constexpr double CENTS_HIGHEST = 1.03;
constexpr double CENT_POWER_BOUND = 51.0;

constexpr int SPACED = 2000;          // log-spaced arguments per range
constexpr int DRAWN = 2000;           // random arguments per range
constexpr int SEARCHED = 200000;      // candidates of a search for hard cases
// The search sorts all its candidates but keeps this many, so raising SEARCHED makes the kept
// cases harder without making the set longer.
constexpr std::size_t HARDEST = 200;  // the hardest kept

// The sign of ulps gives the direction on the number line, not in magnitude: for a negative x a
// positive count moves towards zero. Steps pass through zero, so next(0.0, 1) is 2^-1074, and a
// count of 0 returns x unchanged.
double next(double x, int ulps) {
  for (; ulps > 0; --ulps) {
    x = std::nextafter(x, INFINITY);
  }
  for (; ulps < 0; ++ulps) {
    x = std::nextafter(x, -INFINITY);
  }
  return x;
}

// n values from lowest to highest, evenly spaced in logarithm, each rounded once by MPFR.
std::vector<double> logSpaced(double lowest, double highest, int n) {
  std::vector<double> values;
  mpfr_t ratio;
  mpfr_t v;
  mpfr_init2(ratio, 200);
  mpfr_init2(v, 200);
  for (int i = 0; i < n; ++i) {
    // Value i is lowest * (highest / lowest)^(i / (n - 1)), worked at 200 bits and rounded to
    // double once at the end. n must be at least 2, because n - 1 is a divisor.
    mpfr_set_d(ratio, highest, MPFR_RNDN);
    mpfr_div_d(ratio, ratio, lowest, MPFR_RNDN);
    mpfr_set_si(v, i, MPFR_RNDN);
    mpfr_div_si(v, v, n - 1, MPFR_RNDN);
    mpfr_pow(v, ratio, v, MPFR_RNDN);
    mpfr_mul_d(v, v, lowest, MPFR_RNDN);
    // The ratio is itself rounded, so the last value could land just past highest; the clamp keeps
    // both ends inside the range.
    values.push_back(std::clamp(mpfr_get_d(v, MPFR_RNDN), lowest, highest));
  }
  mpfr_clear(ratio);
  mpfr_clear(v);
  return values;
}

// Doubles drawn uniformly among the bit patterns from lowest to highest (both positive): as many
// in every binade.
std::vector<double> drawnPatterns(double lowest, double highest, int n, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  // Positive doubles sort in the same order as their bit patterns read as integers, so an integer
  // drawn between the two patterns is a double between the two values. The + 1 lets highest itself
  // be drawn.
  const std::uint64_t first = bitsOf(lowest);
  const std::uint64_t span = bitsOf(highest) - first + 1;
  std::vector<double> values;
  for (int i = 0; i < n; ++i) {
    // The C++ standard fixes the output of mt19937_64 but not that of its distributions, so the
    // plain remainder gives the same draws with every standard library.
    values.push_back(doubleOf(first + random() % span));
  }
  return values;
}

// Doubles drawn uniformly in value from -bound to bound, in double arithmetic alone.
std::vector<double> drawnUniform(double bound, int n, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<double> values;
  for (int i = 0; i < n; ++i) {
    // Dropping 11 of the 64 bits leaves 53, which a double holds exactly, so neither the
    // conversion nor the scaling rounds.
    const double unit = static_cast<double>(random() >> 11) * 0x1p-53;  // [0, 1)
    // Maps [0, 1) onto the range around zero: with bound 51, a unit of 0.75 gives 76.5 - 51 =
    // 25.5.
    values.push_back(exact::difference(exact::product(unit, 2.0 * bound), bound));
  }
  return values;
}

// The `count` arguments whose value lies nearest a rounding midpoint.
std::vector<double> hardest(std::vector<double> candidates,
                            const std::function<double(double)>& distance) {
  // The distance comes first in the pair, so the sort puts the hardest arguments in front, and
  // equal distances fall back on the argument, which keeps the order reproducible. Fewer
  // candidates than HARDEST are all kept.
  std::vector<std::pair<double, double>> ranked;
  for (const double x : candidates) {
    ranked.emplace_back(distance(x), x);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<double> kept;
  for (std::size_t i = 0; i < ranked.size() && i < HARDEST; ++i) {
    kept.push_back(ranked[i].second);
  }
  return kept;
}

ExpectedPitchSet logarithmSet(const std::string& name, const std::vector<double>& arguments) {
  ExpectedPitchSet set{LOGARITHM_SETS + name, {}};
  for (const double x : arguments) {
    set.cases.push_back({x, mpfrLog(x)});
  }
  return set;
}

ExpectedPitchSet centPowerSet(const std::string& name, const std::vector<double>& arguments) {
  ExpectedPitchSet set{CENT_POWER_SETS + name, {}};
  for (const double c : arguments) {
    set.cases.push_back({c, mpfrPow(iface::CENT_RATIO, c)});
  }
  return set;
}

// Each case is the frequency followed by the three components of its triple, the column order that
// FREQUENCY_SETS documents.
ExpectedPitchSet frequencySet(const std::string& name, const std::vector<double>& frequencies) {
  ExpectedPitchSet set{FREQUENCY_SETS + name, {}};
  for (const double f : frequencies) {
    const PitchTriple t = mpfrFrequencyToPitch(f);
    set.cases.push_back({f, t.octave, t.semitone, t.cents});
  }
  return set;
}

std::vector<ExpectedPitchSet> logarithmSets() {
  std::vector<double> nearOne;
  // Doubles just above 1 are 2^-52 apart and those just below are 2^-53 apart, so equal counts
  // reach twice as far upwards. The offsets in steps of 2^-30 are exact and cover arguments
  // further out.
  for (int k = 1; k <= 64; ++k) {
    nearOne.push_back(next(1.0, k));
    nearOne.push_back(next(1.0, -k));
    nearOne.push_back(1.0 + k * 0x1p-30);
    nearOne.push_back(1.0 - k * 0x1p-30);
  }
  nearOne.push_back(1.0);
  std::vector<double> nearPowers;
  // These exponents run past both ends of the conversions' range, whose limits lie between 2^-16
  // and 2^16.
  for (int e = -20; e <= 20; ++e) {
    for (const int ulps : {-2, -1, 0, 1, 2}) {
      nearPowers.push_back(next(std::ldexp(1.0, e), ulps));
    }
  }
  // The edges of the table's cells, and of the reduction to the next power of two.
  std::vector<double> cellEdges;
  // Cell edges are 1 + i / 128 scaled by 2^e, all exact: i = 64 with e = -1 gives 0.75. i starts
  // at 1 because i = 0 would repeat the powers of two above.
  for (int i = 1; i < 128; ++i) {
    for (const int e : {-16, -1, 0, 15}) {
      for (const int ulps : {-1, 0, 1}) {
        cellEdges.push_back(next(std::ldexp(1.0 + i / 128.0, e), ulps));
      }
    }
  }
  const std::function<double(double)> distance = logMidpointDistance;
  // Every random set in this file has its own seed, from 1 to 7, so no two of them share a
  // sequence.
  return {
      logarithmSet("next to 1", nearOne),
      logarithmSet("near powers of two", nearPowers),
      logarithmSet("edges of the table's cells", cellEdges),
      logarithmSet("log-spaced over the conversions' range",
                   logSpaced(LOG_LOWEST, LOG_HIGHEST, SPACED)),
      logarithmSet("random over the conversions' range",
                   drawnPatterns(LOG_LOWEST, LOG_HIGHEST, DRAWN, 1)),
      logarithmSet("nearest a midpoint over the conversions' range",
                   hardest(drawnPatterns(LOG_LOWEST, LOG_HIGHEST, SEARCHED, 2), distance)),
      logarithmSet("nearest a midpoint over the cents' range",
                   hardest(drawnPatterns(CENTS_LOWEST, CENTS_HIGHEST, SEARCHED, 3), distance)),
  };
}

std::vector<ExpectedPitchSet> centPowerSets() {
  std::vector<double> whole;
  // At c = 0 the neighbours are the smallest subnormals of either sign, and at -51 and 51 the
  // outer neighbours lie one ulp beyond CENT_POWER_BOUND.
  for (int c = -51; c <= 51; ++c) {
    for (const int ulps : {-1, 0, 1}) {
      whole.push_back(next(static_cast<double>(c), ulps));
    }
  }
  // Cents near 0, as tuned notes leave them, and the domain's ends.
  std::vector<double> tiny{0.0, -0.0, 0x1p-1074, -0x1p-1074, 0x1p-1022, -0x1p-1022};
  // Steps of 3 from -60 end at -3, so this adds 20 magnitudes, each with both signs.
  for (int e = -60; e <= -1; e += 3) {
    tiny.push_back(std::ldexp(1.0, e));
    tiny.push_back(-std::ldexp(1.0, e));
  }
  for (const double end : {50.0 + 2e-9, CENT_POWER_BOUND}) {
    tiny.push_back(end);
    tiny.push_back(-end);
  }
  // drawnPatterns needs positive bounds, so magnitudes are drawn first and every second one is
  // then negated.
  std::vector<double> magnitudes = drawnPatterns(0x1p-40, CENT_POWER_BOUND, DRAWN, 5);
  for (std::size_t i = 0; i < magnitudes.size(); i += 2) {
    magnitudes[i] = -magnitudes[i];
  }
  // Exponents whose power lies next to the midpoints 1 + (2j + 1) 2^-53 and 1 - (2j + 1) 2^-54:
  // c ln(CENT_RATIO) next to them, where e^y = 1 + y + y^2/2 misses them by about y^2/2.
  std::vector<double> nearMidpoints;
  mpfr_t lnCent;
  mpfr_t exponent;
  mpfr_init2(lnCent, 200);
  mpfr_init2(exponent, 200);
  // Takes the logarithm of the double CENT_RATIO itself, since that is the base mpfrPow raises;
  // the logarithm of the ideal ratio would move the exponents off their targets.
  mpfr_set_d(lnCent, iface::CENT_RATIO, MPFR_RNDN);
  mpfr_log(lnCent, lnCent, MPFR_RNDN);
  for (int j = 0; j < 32; ++j) {
    for (const int side : {1, -1}) {
      // For j = 0 the targets are 1 + 2^-53 and 1 - 2^-54, halfway from 1 to its neighbours. The
      // shifts differ because doubles are half as far apart below 1. Dividing by the base's
      // logarithm turns each offset into an exponent.
      mpfr_set_si(exponent, side * (2 * j + 1), MPFR_RNDN);
      mpfr_mul_2si(exponent, exponent, side > 0 ? -53 : -54, MPFR_RNDN);
      mpfr_div(exponent, exponent, lnCent, MPFR_RNDN);
      for (const int ulps : {-1, 0, 1}) {
        nearMidpoints.push_back(next(mpfr_get_d(exponent, MPFR_RNDN), ulps));
      }
    }
  }
  mpfr_clear(lnCent);
  mpfr_clear(exponent);
  const std::function<double(double)> distance = [](double c) {
    return powMidpointDistance(iface::CENT_RATIO, c);
  };
  return {
      centPowerSet("whole and next to whole", whole),
      centPowerSet("near 0 and at the ends", tiny),
      centPowerSet("random", drawnUniform(CENT_POWER_BOUND, DRAWN, 4)),
      centPowerSet("random in every binade", magnitudes),
      centPowerSet("next to the midpoints around 1", nearMidpoints),
      centPowerSet("nearest a midpoint",
                   hardest(drawnUniform(CENT_POWER_BOUND, SEARCHED, 6), distance)),
  };
}

std::vector<ExpectedPitchSet> wholePowerSets() {
  ExpectedPitchSet semitones{SEMITONE_POWERS_SET, {}};
  // n counts semitones below 440 Hz, and these 252 values match the 21 octaves of 12 semitones:
  // octave 9, semitone 11 lies 5 * 12 + 2 = 62 above, and octave -11, semitone 0 lies 15 * 12 + 9
  // = 189 below.
  for (int n = -62; n <= 189; ++n) {
    semitones.cases.push_back({static_cast<double>(n), mpfrPow(iface::SEMITONE_RATIO, n)});
  }
  ExpectedPitchSet twos{POWERS_OF_TWO_SET, {}};
  // Covers the octave exponents of both conversions: octave -11 needs 2^(-11 - 4) = 2^-15, and the
  // note 62 semitones above 440 Hz needs 2^ceil(62 / 12) = 2^6.
  for (int k = -15; k <= 6; ++k) {
    twos.cases.push_back({static_cast<double>(k), mpfrPow(2.0, k)});
  }
  return {semitones, twos};
}

// The frequency of note n semitones below 440 Hz, as the conversion's third step gives it.
double noteFrequency(int n) {
  // A larger n gives a lower frequency: n = 12 is about 220 Hz.
  return exact::quotient(iface::REFERENCE_FREQUENCY, mpfrPow(iface::SEMITONE_RATIO, n));
}

// The lowest frequency whose semitones below 440 Hz are fewer than n: between two notes.
double boundaryBelow(int n) {
  // The bracket starts an octave beyond the notes on either side, so low rounds to n or more
  // semitones and high to fewer. The loop keeps this true until the two are adjacent doubles.
  double low = noteFrequency(n + 1) * 0.5;
  double high = noteFrequency(n - 1) * 2.0;
  while (std::nextafter(low, INFINITY) < high) {
    // Averaging bit patterns halves the number of doubles left in the bracket, and the sum of two
    // positive patterns fits in 64 bits. For n = 1 the search ends near 427.47 Hz, half a semitone
    // below 440 Hz.
    const double middle = doubleOf((bitsOf(low) + bitsOf(high)) / 2);
    if (mpfrSemitonesBelow(middle) < n) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return high;
}

std::vector<ExpectedPitchSet> frequencySets() {
  std::vector<double> notes;
  std::vector<double> between;
  for (int n = -62; n <= 189; ++n) {
    const double note = noteFrequency(n);
    for (const int ulps : {-2, -1, 0, 1, 2}) {
      notes.push_back(next(note, ulps));
    }
    // Offsets of 49.999 cents stay just short of the halfway point, so the frequency should still
    // round to note n.
    for (const double cents : {-1e-6, 1e-6, -0.25, 0.25, -49.999, 49.999}) {
      notes.push_back(exact::product(mpfrPow(iface::CENT_RATIO, cents), note));
    }
    // The boundary lies between notes n and n - 1, so the first n is left out: its upper neighbour
    // is outside the loop's range.
    if (n > -62) {
      const double boundary = boundaryBelow(n);
      // The boundary is the first double that rounds to n - 1, so -2 and -1 fall on the side of
      // note n, and 0 and 1 on the other.
      for (const int ulps : {-2, -1, 0, 1}) {
        between.push_back(next(boundary, ulps));
      }
    }
  }
  // Works on its own copy and keeps values equal to either bound.
  const auto inBounds = [](std::vector<double> fs) {
    std::erase_if(fs,
                  [](double f) { return f < iface::FREQUENCY_MIN || f > iface::FREQUENCY_MAX; });
    return fs;
  };
  const std::vector<double> worked = {iface::FREQUENCY_MIN,
                                      1000.0,
                                      466.1637615180899,
                                      880.0,
                                      261.6255653005986,
                                      100.0,
                                      27.5,
                                      20.0,
                                      10000.0,
                                      iface::FREQUENCY_MAX,
                                      440.0,
                                      next(iface::FREQUENCY_MIN, 1),
                                      next(iface::FREQUENCY_MAX, -1)};
  return {
      frequencySet("worked values and the bounds", worked),
      frequencySet("near every note, by ulps and by fractions of a cent", inBounds(notes)),
      frequencySet("between two notes", inBounds(between)),
      frequencySet("log-spaced", logSpaced(iface::FREQUENCY_MIN, iface::FREQUENCY_MAX, SPACED)),
      frequencySet("random", drawnPatterns(iface::FREQUENCY_MIN, iface::FREQUENCY_MAX, DRAWN, 7)),
  };
}

std::vector<ExpectedPitchSet> tripleSets() {
  ExpectedPitchSet whole{TRIPLE_SETS + std::string(WHOLE_TRIPLES_SET), {}};
  // Cases here hold the frequency alone, so their place is what identifies the triple and the loop
  // order must not change. With 101 cents per semitone, octave 4, semitone 9, cents 0 is at index
  // ((4 + 11) * 12 + 9) * 101 + 50 = 19139.
  for (int o = OCTAVE_LOWEST; o <= OCTAVE_HIGHEST; ++o) {
    for (int s = 0; s <= 11; ++s) {
      for (int c = -CENTS_BOUND; c <= CENTS_BOUND; ++c) {
        whole.cases.push_back({mpfrPitchToFrequency(
            {static_cast<double>(o), static_cast<double>(s), static_cast<double>(c)})});
      }
    }
  }
  // One component edited after a frequency edit, so that fractional cents reach the power.
  ExpectedPitchSet edits{TRIPLE_SETS + std::string("one component edited after a frequency edit"),
                         {}};
  for (const double f : logSpaced(iface::FREQUENCY_MIN, iface::FREQUENCY_MAX, SPACED / 2)) {
    const PitchTriple t = mpfrFrequencyToPitch(f);
    // Adding 11 modulo 12 steps one semitone down, so 0 becomes 11, and adding 1 takes 11 to 0.
    // The octave stays as it was when the semitone wraps.
    const PitchTriple edited[] = {
        {t.octave + 1.0, t.semitone, t.cents},
        {t.octave - 1.0, t.semitone, t.cents},
        {t.octave, std::fmod(t.semitone + 1.0, 12.0), t.cents},
        {t.octave, std::fmod(t.semitone + 11.0, 12.0), t.cents},
    };
    for (const PitchTriple& e : edited) {
      // An octave edit can leave the range, as 9 + 1 does, and such triples are dropped.
      if (e.octave >= OCTAVE_LOWEST && e.octave <= OCTAVE_HIGHEST) {
        edits.cases.push_back({e.octave, e.semitone, e.cents, mpfrPitchToFrequency(e)});
      }
    }
  }
  ExpectedPitchSet fractional{TRIPLE_SETS + std::string("fractional cents"), {}};
  // Cents of 50.0000000015 go slightly past the whole bound but stay below the 50 + 2e-9 tested
  // for the cent power. The last triple is the reference note with a negative zero for its cents.
  for (const PitchTriple& t :
       {PitchTriple{5, 11, 44}, PitchTriple{-3, 2, -17.25}, PitchTriple{7, 0, 49.5},
        PitchTriple{-11, 0, -50}, PitchTriple{9, 11, 50}, PitchTriple{-11, 0, -50.0000000015},
        PitchTriple{9, 11, 50.0000000015}, PitchTriple{4, 9, -0.0}}) {
    fractional.cases.push_back({t.octave, t.semitone, t.cents, mpfrPitchToFrequency(t)});
  }
  return {whole, edits, fractional};
}

}  // namespace

std::vector<ExpectedPitchSet> mpfrExpectedPitch() {
  std::vector<ExpectedPitchSet> sets;
  // The order of this list is the order of the sets in the result. The sets are moved out of the
  // temporary vector, which lives until the inner loop ends.
  for (auto family : {logarithmSets, centPowerSets, wholePowerSets, frequencySets, tripleSets}) {
    for (ExpectedPitchSet& set : family()) {
      sets.push_back(std::move(set));
    }
  }
  return sets;
}
