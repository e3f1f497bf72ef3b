/*
 * Checks the bytes that cross the module's interface: property records and descriptors sent to the
 * callback, and the pitch triples, steps, pin data and samples that slots write to the caller's
 * memory. The fixture loads one instance for each test and then empties the shared call log, so a
 * test sees just the callbacks its own slot calls cause. Expected records are built on zeros or a
 * filler byte and compared whole, so a stray write to padding fails as surely as a wrong field.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/abi/raw_module.h"
#include "tests/support/oracle/exact_arithmetic.h"

namespace {

std::vector<std::uint8_t> zeros(std::size_t size) {
  return std::vector<std::uint8_t>(size, 0);
}

// The vector is not grown, so offset + 4 must lie within it. The word lands in the machine's own
// byte order, low byte first.
void putWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t word) {
  std::memcpy(bytes.data() + offset, &word, sizeof word);
}

// The extra byte copies the terminating zero; the caller must leave room for it.
void putText(std::vector<std::uint8_t>& bytes, std::size_t offset, const std::string& text) {
  std::memcpy(bytes.data() + offset, text.c_str(), text.size() + 1);
}

// The second word is the descriptor's own size, which the callback reads to know how many bytes to
// copy. The double at 16 is written as two words, the low one first.
std::vector<std::uint8_t> rangeDescriptor() {
  std::vector<std::uint8_t> bytes = zeros(32);
  putWord(bytes, 0, 1);
  putWord(bytes, 4, 32);
  bytes[8] = 1;
  putWord(bytes, 16, 0xFFFFFFFFu);  // 0x7FEFFFFFFFFFFFFF, the largest finite double
  putWord(bytes, 20, 0x7FEFFFFFu);
  return bytes;
}

// The two texts start 280 bytes apart, and everything after each terminator must arrive as zero,
// up to the end at 572.
std::vector<std::uint8_t> switchDescriptor() {
  std::vector<std::uint8_t> bytes = zeros(572);
  putWord(bytes, 0, 4);
  putWord(bytes, 4, 572);
  putText(bytes, 8, "ON");
  putText(bytes, 288, "OFF");
  return bytes;
}

std::vector<std::uint8_t> pitchDescriptor() {
  std::vector<std::uint8_t> bytes = zeros(40);
  putWord(bytes, 0, 6);
  putWord(bytes, 4, 40);
  bytes[32] = 2;
  putWord(bytes, 36, 20);
  return bytes;
}

class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    instance = host.load(0, 0);
    ASSERT_NE(instance, 0u);
    // Loading makes the module query the host, and those calls would shift the indices the tests
    // use.
    RawHost::calls.clear();
  }
  // Runs before the host member is destroyed, so the library is still loaded when the instance is
  // released.
  void TearDown() override { host.unload(instance); }

  // The instance goes in as the first word, so a call with three arguments removes 4 x (1 + 3) =
  // 16 bytes.
  RawResult call(std::uint32_t slot, std::vector<std::uint32_t> arguments) {
    arguments.insert(arguments.begin(), instance);
    return callStdcall(slotFunction(instance, slot), arguments);
  }

  RawHost host;
  std::uint32_t instance = 0;
};

TEST_F(Records, DeclarationsAtTheirRawOffsets) {
  EXPECT_EQ(call(iface::SLOT_DECLARE_PROPERTIES, {}).bytesRemoved, 4u);

  enum class Kind { range, onOff, pitch, choice, none };
  // Row i is matched with callback i, so the order of declaration is checked along with the
  // contents.
  const struct {
    std::uint32_t id;
    std::string name;
    std::uint32_t valueType;
    std::uint32_t valueSize;
    std::uint8_t enabled;
    std::int32_t p1;
    Kind kind;
  } expected[] = {
      {7, "Modulation Frequency", 7, 8, 0, 1, Kind::range},
      {8, "Modulation Index", 7, 8, 0, 1, Kind::range},
      {6, "Enable FM (only for sine source)", 9, 4, 1, 1, Kind::onOff},
      {3, "Octave - Semitones - Cents", 14, 24, 1, 1, Kind::pitch},
      {2, "Frequency", 7, 8, 1, 1, Kind::range},
      {4, "Amplitude", 7, 8, 1, 1, Kind::range},
      {5, "Source", 4, 4, 1, 1, Kind::choice},
      {1, "Mute", 9, 4, 1, 1, Kind::onOff},
      {0, "Pin Type", 10, 60, 1, 0, Kind::none},
  };
  // An assertion, because the loop indexes the log by the table's length.
  ASSERT_EQ(RawHost::calls.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& e = expected[i];
    const RawHostCall& got = RawHost::calls[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(got.instance, instance);
    EXPECT_EQ(got.code, iface::CB_ADD_PROPERTY);
    EXPECT_EQ(got.p1, e.p1);

    std::vector<std::uint8_t> record = zeros(300);
    putText(record, 0, e.name);
    record[280] = e.enabled;
    putWord(record, 284, e.valueType);
    putWord(record, 288, e.valueSize);
    putWord(record, 292, e.id);
    putWord(record, 296, wordIn(got.record, 296));  // the descriptor's address, checked below
    EXPECT_EQ(got.record, record);

    switch (e.kind) {
      case Kind::range:
        EXPECT_EQ(got.descriptor, rangeDescriptor());
        break;
      case Kind::onOff:
        EXPECT_EQ(got.descriptor, switchDescriptor());
        break;
      case Kind::pitch:
        EXPECT_EQ(got.descriptor, pitchDescriptor());
        break;
      case Kind::choice: {
        // The size is asserted before wordIn reads from the copy, since wordIn does no bounds
        // check.
        ASSERT_EQ(got.descriptor.size(), 16u);
        EXPECT_EQ(wordIn(got.descriptor, 0), 2u);
        EXPECT_EQ(wordIn(got.descriptor, 4), 16u);
        EXPECT_EQ(wordIn(got.descriptor, 8), 5u);
        ASSERT_EQ(got.entries.size(), 5u * 288u);
        // The labels run against the values: entry 0, White Noise, stands for 4 and entry 4, Sine,
        // for 0.
        const char* labels[] = {"White Noise", "Square", "Triangle", "Saw Tooth", "Sine"};
        for (std::uint32_t k = 0; k < 5; ++k) {
          const char* label = reinterpret_cast<const char*>(got.entries.data() + 288 * k);
          EXPECT_STREQ(label, labels[k]);
          // The value pointers stay valid while the instance lives.
          const std::uint32_t value = wordIn(got.entries, 288 * k + 280);
          EXPECT_EQ(wordAt(value, 0), 4u - k);
          EXPECT_GT(value, instance);
        }
        break;
      }
      case Kind::none:
        EXPECT_EQ(wordIn(got.record, 296), 0u);
        EXPECT_TRUE(got.descriptor.empty());
        break;
    }
  }
}

TEST_F(Records, UpdateRecordsCarryOnlyEnabledAndId) {
  std::int32_t saw = 1;
  EXPECT_EQ(call(iface::SLOT_SET_PROPERTY, {5u, address(&saw), 0u}).bytesRemoved, 16u);

  const std::uint32_t expected[][2] = {{2, 1}, {3, 1}, {6, 0}};  // id, enabled
  // One change notice comes first, then three updates, which is why the loop below reads index i +
  // 1.
  ASSERT_EQ(RawHost::calls.size(), 4u);
  EXPECT_EQ(RawHost::calls[0].code, iface::CB_PROPERTY_CHANGED);
  EXPECT_EQ(RawHost::calls[0].p1, 5);
  for (std::size_t i = 0; i < 3; ++i) {
    const RawHostCall& update = RawHost::calls[i + 1];
    SCOPED_TRACE(i);
    EXPECT_EQ(update.code, iface::CB_UPDATE_PROPERTY);
    EXPECT_EQ(update.p1, 2);
    // Name, type, size and descriptor address stay zero here, unlike in the records sent at
    // declaration.
    std::vector<std::uint8_t> record = zeros(300);
    record[280] = static_cast<std::uint8_t>(expected[i][1]);
    putWord(record, 292, expected[i][0]);
    EXPECT_EQ(update.record, record);
  }
}

TEST_F(Records, PitchTripleAndStepTravelAsRawDoubles) {
  // The fourth element is a guard: the slot must write three doubles and leave it at 1.5.
  double triple[4] = {1.5, 1.5, 1.5, 1.5};
  const RawResult got = call(iface::SLOT_GET_PROPERTY, {3u, address(triple)});
  EXPECT_EQ(got.bytesRemoved, 12u);
  EXPECT_EQ(got.eax, 1u);
  std::uint64_t bits[3];
  std::memcpy(bits, triple, sizeof bits);
  // A new instance stands at 440 Hz, which is octave 4, semitone 9. The bits are compared because
  // the cents are a negative zero, which would equal 0.0 as a double.
  EXPECT_EQ(bits[0], 0x4010000000000000u);  // 4.0
  EXPECT_EQ(bits[1], 0x4022000000000000u);  // 9.0
  EXPECT_EQ(bits[2], 0x8000000000000000u);  // -0.0
  EXPECT_EQ(triple[3], 1.5);

  // The 0.5 must be replaced by the stepped value, 441.0, one above the starting 440.
  double step = 0.5;
  const RawResult stepped = call(iface::SLOT_STEP_PROPERTY, {2u, 1u, 2u, address(&step)});
  EXPECT_EQ(stepped.bytesRemoved, 20u);
  EXPECT_EQ(stepped.eax, 1u);
  EXPECT_EQ(step, 441.0);
}

TEST_F(Records, PinNameAndPinInfoAtTheirRawOffsets) {
  std::uint8_t name[8];
  std::memset(name, 0xA5, sizeof name);
  const RawResult named = call(iface::SLOT_GET_PIN_NAME, {0u, 1u, address(name)});
  // Only the low byte is compared, as a one-byte result leaves the rest of eax unspecified.
  EXPECT_EQ(named.eax & 0xFFu, 1u);
  EXPECT_EQ(std::memcmp(name, "Out\0", 4), 0);
  EXPECT_EQ(name[4], 0xA5);

  for (const std::uint32_t side : {1u, 0u}) {
    SCOPED_TRACE(side);
    std::vector<std::uint8_t> info(32, 0xA5);
    const RawResult described = call(iface::SLOT_GET_PIN_INFO, {0u, side, address(info.data())});
    EXPECT_EQ(described.eax, side == 1u ? 1u : 0u);
    // Bytes that keep the filler are ones the slot must not touch: 0 to 3, 9 to 11 and 20 to 31.
    // Side 0 returns 0 and yet fills in the same fields as side 1.
    std::vector<std::uint8_t> expected(32, 0xA5);
    putWord(expected, 4, 2);
    expected[8] = side == 1u ? 0 : 1;
    putWord(expected, 12, 256);
    putWord(expected, 16, 256);
    EXPECT_EQ(info, expected);
  }
}

TEST_F(Records, ProcessWritesRawDoublesOfTheSine) {
  // One element more than the count of 4 passed in the pin, so that a write past the block shows.
  double area[5] = {7.0, 7.0, 7.0, 7.0, 7.0};
  std::vector<std::uint8_t> pin = zeros(60);
  putWord(pin, 0, address(area));
  putWord(pin, 4, 0x2);  // a block of doubles
  putWord(pin, 12, 4);
  // The slot takes an array of pin record addresses, not the record itself.
  const std::uint32_t outputs[1] = {address(pin.data())};

  const RawResult processed = call(iface::SLOT_PROCESS, {0u, address(outputs), 0u});
  EXPECT_EQ(processed.bytesRemoved, 16u);
  EXPECT_EQ(processed.eax, 1u);
  // 440 Hz at 48000 Hz with the amplitude of a 32-bit host: half of 2147483392. The sines are the
  // correctly rounded ones of ((440 x 2 pi) x n) / 48000, from MPFR.
  const double sines[4] = {0.0, 0x1.d79083a6f4f8dp-5, 0x1.d6c85667658cbp-4, 0x1.601c5d377236cp-3};
  // For n = 1 the angle is 440 x 2 pi / 48000 = 0.057596, and its sine 0.057564 is the second
  // table entry.
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(area[n], exact::product(sines[n], 1073741696.0)) << n;
  }
  EXPECT_EQ(area[4], 7.0);
}

}  // namespace
