/*
 * Calls the defaults export with buffers prefilled with marker values, so that a missing write and
 * a write too many both show. The second test passes null for the arguments in turn and expects
 * the remaining ones to be written as usual.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/exports.h"
#include "tests/interface/interface.h"

namespace {

constexpr char kMarker = '\x5A';

TEST(DefaultProps, WritesNameCodeAndFourWords) {
  char name[16];
  std::memset(name, kMarker, sizeof name);
  std::int32_t code = -1;
  DefaultProps props{-9, -9, -9, -9, -9};

  ZKQAVSDefProps(name, &code, &props);

  // Nine letters and three zeros make the 12 bytes; memcmp also compares the padding, where strcmp
  // would stop at the first zero.
  EXPECT_EQ(std::memcmp(name, "Quorvanel\0\0\0", 12), 0);
  for (std::size_t i = 12; i < sizeof name; ++i) {
    EXPECT_EQ(name[i], kMarker) << "byte " << i;
  }
  EXPECT_EQ(code, iface::DEFAULT_PROPS_CODE);
  EXPECT_EQ(props.inputPinCount, 0);
  EXPECT_EQ(props.outputPinCount, 1);
  // Still the prefilled -9: the export must leave this word alone.
  EXPECT_EQ(props.callerWord, -9);
  EXPECT_EQ(props.word3, 7);
  EXPECT_EQ(props.word4, 1);
}

TEST(DefaultProps, NullPointersSkipTheirWrites) {
  char name[12];
  std::memset(name, kMarker, sizeof name);
  std::int32_t code = -1;
  DefaultProps props{-9, -9, -9, -9, -9};

  ZKQAVSDefProps(name, &code, nullptr);
  EXPECT_EQ(std::memcmp(name, "Quorvanel\0\0\0", 12), 0);
  EXPECT_EQ(code, iface::DEFAULT_PROPS_CODE);

  code = -1;
  ZKQAVSDefProps(nullptr, &code, &props);
  EXPECT_EQ(code, iface::DEFAULT_PROPS_CODE);
  EXPECT_EQ(props.outputPinCount, 1);

  std::memset(name, kMarker, sizeof name);
  ZKQAVSDefProps(name, nullptr, nullptr);
  EXPECT_EQ(std::memcmp(name, "Quorvanel\0\0\0", 12), 0);

  ZKQAVSDefProps(nullptr, nullptr, nullptr);
}

}  // namespace
