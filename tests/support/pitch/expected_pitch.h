// The file of expected pitch values: the module's logarithm and powers at their hardest and most
// used arguments, and the two conversions at frequencies and triples across their ranges, each
// value correctly rounded step by step, as bit patterns. Written natively from MPFR, read by every
// build.
//
// The format is text, one set after another: a line "= NAME" opens a set, then one line per case,
// its doubles as 16 hex digits each, separated by spaces; lines starting with "#" are comments.
// Each set's name says what its cases hold.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct ExpectedPitchSet {
  std::string name;
  std::vector<std::vector<double>> cases;
};

// Throws std::runtime_error naming the line for a file that cannot be read or is malformed.
std::vector<ExpectedPitchSet> readExpectedPitch(const std::string& path);

void writeExpectedPitch(std::ostream& out, const std::vector<ExpectedPitchSet>& sets);

// The set of that name; throws std::runtime_error when there is none.
const ExpectedPitchSet& pitchSet(const std::vector<ExpectedPitchSet>& sets,
                                 const std::string& name);

// The names of the sets, and of the set families whose names start with these.
inline constexpr const char* LOGARITHM_SETS = "logarithm: ";           // x, ln x
inline constexpr const char* CENT_POWER_SETS = "cent power: ";         // c, CENT_RATIO^c
inline constexpr const char* SEMITONE_POWERS_SET = "semitone power";   // n, SEMITONE_RATIO^n
inline constexpr const char* POWERS_OF_TWO_SET = "power of two";       // k, 2^k
inline constexpr const char* FREQUENCY_SETS = "frequency to pitch: ";  // f, octave, semitone, cents
// Octave, semitone, cents and the frequency.
inline constexpr const char* TRIPLE_SETS = "pitch to frequency: ";
// The frequency of each whole triple, octave -11 to 9, then semitone 0 to 11, then cents -50 to
// 50, in that order.
inline constexpr const char* WHOLE_TRIPLES_SET = "whole triples";
