// The file of expected sines: each argument of the sine's argument sets with its correctly
// rounded sine, as bit patterns, written natively from MPFR and read by every build.
//
// The format is text, one set after another: a line "= NAME" opens a set, then one line per
// argument, "ARGUMENT SINE" as 16 hex digits each; lines starting with "#" are comments.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct ExpectedSine {
  double argument;
  double sine;
};

struct ExpectedSet {
  std::string name;
  std::vector<ExpectedSine> cases;
};

// Throws std::runtime_error naming the line for a file that cannot be read or is malformed.
std::vector<ExpectedSet> readExpectedSines(const std::string& path);

void writeExpectedSines(std::ostream& out, const std::vector<ExpectedSet>& sets);

// Whether two expected sines agree: the same bits, or both NaN (whose bits the sine leaves open).
bool sameSine(double a, double b);
