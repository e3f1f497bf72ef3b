// The module's table of element types against the pin's published format facts.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "dsp/sample_formats.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// The four element types as the pin's format flags name them, with the conversion each stores a
// value by; integer types saturate and floating ones hold no bound.
struct PublishedFormat {
  std::int32_t typeFlag;
  std::int32_t blockFlag;  // a flag naming a block of the type by itself
  std::size_t size;
  bool integer;
  SampleConversion conversion;
  double lowest;
  double highest;
};
const PublishedFormat PUBLISHED[] = {
    {0x4, 0x0, 4, true, SampleConversion::saturating, -2147483648.0, 2147483647.0},
    {0x8, 0x0, 2, true, SampleConversion::saturating, -32768.0, 32767.0},
    {0x20, 0x0, 4, false, SampleConversion::nearest, -INF, INF},
    {0x40, 0x2, 8, false, SampleConversion::exact, -INF, INF},
};

TEST(SampleFormats, EachRowHoldsThePublishedFactsOfItsType) {
  std::vector<std::int32_t> seen;
  forEachSampleFormat([&]<typename E>(const SampleFormat<E>& format) {
    SCOPED_TRACE(format.typeFlag);
    const PublishedFormat* published = nullptr;
    for (const PublishedFormat& p : PUBLISHED) {
      published = p.typeFlag == format.typeFlag ? &p : published;
    }
    ASSERT_NE(published, nullptr);
    seen.push_back(format.typeFlag);
    EXPECT_EQ(format.blockFlag, published->blockFlag);
    EXPECT_EQ(format.size, published->size);
    EXPECT_EQ(sizeof(E), published->size);
    EXPECT_EQ(std::is_integral_v<E>, published->integer);
    EXPECT_EQ(format.conversion, published->conversion);
    EXPECT_EQ(format.lowest, published->lowest);
    EXPECT_EQ(format.highest, published->highest);
  });
  // Every published type once, in the order the frame visits them: i32, i16, f32, f64.
  EXPECT_EQ(seen, (std::vector<std::int32_t>{0x4, 0x8, 0x20, 0x40}));
}

TEST(SampleFormats, TheFlagSetsCoverEveryTypeAndTheDoubleBlock) {
  EXPECT_EQ(sampleTypeFlags(), 0x4 | 0x8 | 0x20 | 0x40);
  EXPECT_EQ(sampleBlockFlags(), 0x2);
}

}  // namespace
