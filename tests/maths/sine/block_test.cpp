// Each block function gives the scalar sine's bits over the expected file's arguments, for counts
// that leave a partial vector, from and to addresses off the vector alignment, and in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "maths/sine/sine.h"
#include "maths/sine/sine_block.h"
#include "tests/maths/sine/expected_sines_path.h"
#include "tests/support/sine/double_bits.h"

namespace {

// Counts around every vector width (2, 4 and 8 doubles) and its multiples.
constexpr std::size_t COUNTS[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 63, 65};
// Element offsets from a 64-byte boundary: aligned, and off by 8, 16, 24 and 40 bytes.
constexpr std::size_t OFFSETS[] = {0, 1, 2, 3, 5};
// Fills storage before a block function runs. No sine lies outside [-1, 1], so an element that
// still holds this value was not written.
constexpr double MARKER = -12345.678;

// The result also becomes part of a test's name, so each must be distinct and hold only letters
// and digits. The cases follow the architecture because the enumerators of the others are not used
// in its build.
const char* nameOf(InstructionSet set) {
  switch (set) {
#if defined(__x86_64__) || defined(__i386__)
    case InstructionSet::sse2:
      return "Sse2";
    case InstructionSet::sse41:
      return "Sse41";
    case InstructionSet::avx2:
      return "Avx2";
    case InstructionSet::avx2Fma:
      return "Avx2Fma";
    case InstructionSet::avx512:
      return "Avx512";
#elif defined(__aarch64__)
    case InstructionSet::neon:
      return "Neon";
#elif defined(__arm__)
    case InstructionSet::vfp:
      return "Vfp";
#endif
  }
  return "?";
}

// Storage whose element 0 lies on a 64-byte boundary.
class AlignedDoubles {
 public:
  // Reaching the boundary skips at most 7 elements, so the 8 extra leave room for all `count`
  // after it.
  explicit AlignedDoubles(std::size_t count) : storage_(count + 8, MARKER) {
    const auto address = reinterpret_cast<std::uintptr_t>(storage_.data());
    // For an address 16 past a boundary, 64 - 16 = 48 bytes, or 6 elements, are skipped. The outer
    // remainder turns 64 into 0 when the address is already on a boundary.
    first_ = static_cast<std::size_t>((64 - address % 64) % 64) / sizeof(double);
  }
  // The offset counts doubles, not bytes, and is not checked: the caller must ask for storage that
  // covers its offset as well as its elements.
  double* at(std::size_t offset) { return storage_.data() + first_ + offset; }

 private:
  std::vector<double> storage_;
  std::size_t first_;
};

class SineBlockFunction : public testing::TestWithParam<InstructionSet> {
 protected:
  void SetUp() override {
    block = sineBlockFor(GetParam());
    // A skip in SetUp keeps the test body from running, so the bodies call `block` without
    // checking it.
    if (block == nullptr) {
      GTEST_SKIP() << nameOf(GetParam()) << " is not available in this build, CPU or OS";
    }
  }

  // The scalar sine's bits at element i of the arguments, compared with `got`; a message for the
  // first few differences.
  static int differences(const std::string& where, const double* in, const double* got,
                         std::size_t count) {
    // `in` must still hold the arguments after the block call, so an in-place caller passes its
    // untouched copy.
    int wrong = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const double expected = sine(in[i]);
      if (bitsOf(got[i]) != bitsOf(expected) && ++wrong <= 5) {
        ADD_FAILURE() << where << ", element " << i << ": " << bitsAndValue(in[i]) << " gives "
                      << bitsAndValue(got[i]) << ", the scalar sine " << bitsAndValue(expected);
      }
    }
    // Counts every difference, including those past the five that are printed.
    return wrong;
  }

  SineBlock block = nullptr;
};

// The file's expected sines are left out, because the reference here is the scalar sine, which has
// its own test against the file.
std::vector<double> argumentsOf(const ExpectedSet& set) {
  std::vector<double> arguments;
  for (const ExpectedSine& c : set.cases) {
    arguments.push_back(c.argument);
  }
  return arguments;
}

TEST_P(SineBlockFunction, EqualsTheScalarSineInPiecesOfEveryCountAndAlignment) {
  for (const ExpectedSet& set : committedExpectedSines()) {
    const std::vector<double> arguments = argumentsOf(set);
    // The 8 extra elements cover the largest offset, 5, even when one piece takes all the
    // arguments.
    AlignedDoubles in(arguments.size() + 8);
    AlignedDoubles out(arguments.size() + 8);
    int wrong = 0;
    std::size_t step = 0;
    for (std::size_t done = 0; done < arguments.size(); ++step) {
      // Step 0 takes 1 argument, step 1 takes 2, and a full round of the 15 counts takes 279. The
      // minimum cuts the last piece to what remains, which also ends the loop exactly at the size.
      const std::size_t count = std::min(COUNTS[step % std::size(COUNTS)], arguments.size() - done);
      const std::size_t inOffset = OFFSETS[step % std::size(OFFSETS)];
      // Two places ahead of the input's offset, so the two always differ: 0 goes to 2, 3 to 0 and
      // 5 to 1. A function that took the output's alignment from the input's would be caught.
      const std::size_t outOffset = OFFSETS[(step + 2) % std::size(OFFSETS)];
      std::copy_n(arguments.data() + done, count, in.at(inOffset));
      block(in.at(inOffset), out.at(outOffset), count);
      wrong += differences(set.name + ", " + std::to_string(count) + " from offset " +
                               std::to_string(inOffset) + " to " + std::to_string(outOffset),
                           in.at(inOffset), out.at(outOffset), count);
      done += count;
    }
    EXPECT_EQ(wrong, 0) << set.name;
  }
}

TEST_P(SineBlockFunction, InPlaceEqualsTheScalarSine) {
  for (const ExpectedSet& set : committedExpectedSines()) {
    const std::vector<double> arguments = argumentsOf(set);
    // Offset 3 lies 24 bytes past the boundary, which is off the alignment of 16, 32 and 64-byte
    // vectors alike.
    for (const std::size_t offset : {std::size_t{0}, std::size_t{3}}) {
      AlignedDoubles data(arguments.size() + 8);
      std::copy(arguments.begin(), arguments.end(), data.at(offset));
      block(data.at(offset), data.at(offset), arguments.size());
      // By now the block has overwritten `data` with results, so the arguments come from the
      // original vector.
      EXPECT_EQ(differences(set.name + " in place at offset " + std::to_string(offset),
                            arguments.data(), data.at(offset), arguments.size()),
                0);
    }
  }
}

TEST_P(SineBlockFunction, WritesExactlyCountElements) {
  // Huge, tiny and negative-zero arguments sit among ordinary ones, so a vector can hold lanes of
  // very different magnitude.
  const double arguments[] = {0.5,  -1.0, 3.0,   1.0e10, 7.0,  -2.0e-300, 1.0e300, 2.5, 100.0,
                              -0.0, 6.0,  1.0e5, 4.0,    -9.0, 0.25,      12.0,    8.0};
  // Count 0 must leave the output untouched; the others end in a partial vector for every width
  // above one double.
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{7},
                                  std::size_t{9}, std::size_t{17}}) {
    AlignedDoubles out(std::size(arguments) + 8);
    // Writing from element 1 leaves element 0 as a guard in front of the output.
    block(arguments, out.at(1), count);
    EXPECT_EQ(bitsOf(*out.at(0)), bitsOf(MARKER)) << "before the first element, count " << count;
    // Checks up to four elements past the longest output: for count 17 those are 17 to 20, and for
    // count 0 all from 0 to 20. A full vector stored for a partial one would overwrite a marker.
    for (std::size_t i = count; i < std::size(arguments) + 4; ++i) {
      EXPECT_EQ(bitsOf(out.at(1)[i]), bitsOf(MARKER)) << "element " << i << ", count " << count;
    }
    EXPECT_EQ(differences("count " + std::to_string(count), arguments, out.at(1), count), 0);
  }
}

// Every listed instruction set gets its tests, and those that cannot run here show as skipped
// rather than going missing.
INSTANTIATE_TEST_SUITE_P(, SineBlockFunction, testing::ValuesIn(SINE_INSTRUCTION_SETS),
                         [](const testing::TestParamInfo<InstructionSet>& set) {
                           return std::string(nameOf(set.param));
                         });

}  // namespace
