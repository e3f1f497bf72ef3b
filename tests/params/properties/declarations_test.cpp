/*
 * Checks the nine property declarations a plug-in sends its host, byte by byte: order, records,
 * descriptors and the entries of the source list. ROWS is the shared expectation, and its index
 * matches the order of the calls. The declare helper runs declarePropertyList against a notifier
 * whose hook follows the pointers and copies what they lead to during each call; the tests then
 * compare those copies with bytes laid out by hand. One test goes through a loaded plug-in and a
 * recording host instead, to check that the host's answer changes nothing and that the pointers
 * lead into the instance.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "module/plugin.h"
#include "params/declarations.h"
#include "params/setters.h"
#include "tests/interface/interface.h"
#include "tests/params/properties/record_bytes.h"
#include "tests/support/recording_host.h"
#include "tests/support/recording_notifier.h"

namespace {

// What a host expects of each declaration, in the order of declaration.
struct Row {
  std::int32_t id;
  const char* name;
  std::int32_t valueType;
  std::size_t valueSize;
  std::size_t descriptorSize;  // 0: no descriptor
  // The number expected beside the record: 1 for the rows with a descriptor, 0 for Pin Type, which
  // has none.
  std::int32_t p1;
};
// The order is part of the expectation, because tests pair row k with call k; the ids do not
// follow it.
const Row ROWS[] = {
    {7, "Modulation Frequency", 7, 8, 32, 1},
    {8, "Modulation Index", 7, 8, 32, 1},
    {6, "Enable FM (only for sine source)", 9, 4, 572, 1},
    {3, "Octave - Semitones - Cents", 14, 24, 40, 1},
    {2, "Frequency", 7, 8, 32, 1},
    {4, "Amplitude", 7, 8, 32, 1},
    {5, "Source", 4, 4, sizeof(iface::ChoiceHeader), 1},
    {1, "Mute", 9, 4, 572, 1},
    {0, "Pin Type", 10, sizeof(iface::PinRecord), 0, 0},
};
constexpr std::size_t ROW_COUNT = std::size(ROWS);
// A position in ROWS, not an id: Source has id 5 but is declared seventh, at index 6.
constexpr std::size_t SOURCE_ROW = 6;
constexpr std::size_t ENTRY_COUNT = 5;

// One CB_ADD_PROPERTY call with everything behind it, copied while the call ran.
struct Declared {
  std::int32_t p1;
  Bytes record;
  Bytes descriptor;
  Bytes entries;
};

class Declarations : public ::testing::Test {
 protected:
  // Declares the properties of values; duringCall, if set, runs inside the k-th declaration.
  std::vector<Declared> declare(std::function<void(std::size_t)> duringCall = nullptr) {
    std::vector<Declared> declared;
    notifier.onMessage = [&](const NotifierMessage& message) {
      // The setters a duringCall runs use the same notifier and re-enter this hook with change
      // messages, which are not declarations.
      if (message.code != iface::CB_ADD_PROPERTY) {
        return;
      }
      Declared entry{message.p1, copyBytes(&message.copy, iface::RECORD_SIZE), {}, {}};
      const std::int32_t id = int32At(entry.record, iface::RECORD_ID_OFFSET);
      const void* descriptor = pointerAt(entry.record, iface::RECORD_DESCRIPTOR_OFFSET);
      // Descriptor sizes differ by property, so the length to copy is looked up by id. A null
      // descriptor, or a row that expects none, leaves the bytes empty.
      for (const Row& row : ROWS) {
        if (row.id == id && row.descriptorSize != 0 && descriptor != nullptr) {
          entry.descriptor = copyBytes(descriptor, row.descriptorSize);
        }
      }
      // The entries sit one pointer further on, behind the copied descriptor, so they can only be
      // fetched once that copy exists.
      if (id == iface::PROP_SOURCE && !entry.descriptor.empty()) {
        entry.entries = copyBytes(pointerAt(entry.descriptor, iface::CHOICE_ENTRIES_OFFSET),
                                  ENTRY_COUNT * iface::CHOICE_ENTRY_SIZE);
      }
      declared.push_back(entry);
      // Runs after the push, so the index is that of the record just copied, and before the
      // notifier returns, so a change made here can only affect records built later.
      if (duringCall) {
        duringCall(declared.size() - 1);
      }
    };
    declarePropertyList(values, sourceValues, notifier);
    // The hook captures locals of this function by reference and must not outlive it.
    notifier.onMessage = nullptr;
    return declared;
  }

  static std::vector<int> enabledStates(const std::vector<Declared>& declared) {
    std::vector<int> states;
    for (const Declared& entry : declared) {
      // Widened from a byte to int, so that a failure prints numbers and not characters.
      states.push_back(entry.record[iface::RECORD_ENABLED_OFFSET]);
    }
    return states;
  }

  PropertyValues values;
  const std::int32_t sourceValues[iface::SOURCE_COUNT] = {0, 1, 2, 3, 4};
  RecordingNotifier notifier;
};

TEST_F(Declarations, NewValuesSendNineRecordsByteByByte) {
  const std::vector<Declared> declared = declare();
  ASSERT_EQ(notifier.messages.size(), ROW_COUNT);
  ASSERT_EQ(declared.size(), ROW_COUNT);
  // On new values FM is off and the source is sine: both modulation rows start disabled, Enable FM
  // starts enabled.
  const int enabled[ROW_COUNT] = {0, 0, 1, 1, 1, 1, 1, 1, 1};
  for (std::size_t k = 0; k < ROW_COUNT; ++k) {
    const Row& row = ROWS[k];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(declared[k].p1, row.p1);
    // The descriptor's address cannot be known beforehand, so it is taken from the record and put
    // back into the expected bytes. Only its being null or not is checked for itself.
    const void* descriptor = pointerAt(declared[k].record, iface::RECORD_DESCRIPTOR_OFFSET);
    EXPECT_EQ(descriptor == nullptr, row.descriptorSize == 0);

    // Starts all zero, so the comparison also covers the tail after the name and any gap between
    // fields.
    Bytes expected(iface::RECORD_SIZE, 0);
    putText(expected, 0, row.name);
    expected[iface::RECORD_ENABLED_OFFSET] = static_cast<std::uint8_t>(enabled[k]);
    putInt32(expected, iface::RECORD_VALUE_TYPE_OFFSET, row.valueType);
    putInt32(expected, iface::RECORD_VALUE_SIZE_OFFSET, static_cast<std::int32_t>(row.valueSize));
    putInt32(expected, iface::RECORD_ID_OFFSET, row.id);
    putPointer(expected, iface::RECORD_DESCRIPTOR_OFFSET, descriptor);
    EXPECT_EQ(declared[k].record, expected);
  }
}

// The first two states depend on fmEnabled alone and need exactly 1: both 2 and -1 give 0, while 1
// gives 1 even with the square selected. The third depends on the source alone and needs sine. The
// others stay 1 in every row, noise and the unknown source 7 included.
TEST_F(Declarations, EditableStatesFollowFmEnabledAndSource) {
  const struct {
    std::int32_t fmEnabled;
    std::int32_t source;
    std::vector<int> enabled;
  } cases[] = {
      {1, iface::SRC_SINE, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {2, iface::SRC_SINE, {0, 0, 1, 1, 1, 1, 1, 1, 1}},
      {-1, iface::SRC_SINE, {0, 0, 1, 1, 1, 1, 1, 1, 1}},
      {0, iface::SRC_SAW, {0, 0, 0, 1, 1, 1, 1, 1, 1}},
      {0, iface::SRC_NOISE, {0, 0, 0, 1, 1, 1, 1, 1, 1}},
      {1, iface::SRC_SQUARE, {1, 1, 0, 1, 1, 1, 1, 1, 1}},
      {0, 7, {0, 0, 0, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fmEnabled " << c.fmEnabled << ", source " << c.source);
    values.fmEnabled = c.fmEnabled;
    values.source = c.source;
    EXPECT_EQ(enabledStates(declare()), c.enabled);
    // Declaring only reads the values; an unusual fmEnabled or source is not corrected on the way.
    EXPECT_EQ(values.fmEnabled, c.fmEnabled);
    EXPECT_EQ(values.source, c.source);
  }
}

// The states are not worked out in advance. Record 0 goes out with 0; FM is switched on during
// that call, so record 1 carries 1. During call 1 the source becomes saw, so record 2, Enable FM,
// carries 0.
TEST_F(Declarations, EachEditableStateIsReadAsItsRecordIsBuilt) {
  const std::int32_t on = 1;
  const std::int32_t saw = iface::SRC_SAW;
  const std::vector<Declared> declared = declare([&](std::size_t k) {
    if (k == 0) {
      setFmEnabled(values, notifier, on);
    } else if (k == 1) {
      setSource(values, notifier, saw);
    }
  });
  const std::vector<int> expected = {0, 1, 0, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(enabledStates(declared), expected);
}

TEST_F(Declarations, DescriptorsHoldTheirBytes) {
  Bytes range(32, 0);
  putInt32(range, 0, 1);
  // The second integer of every descriptor here is its own size in bytes: 32 for this one, then
  // 572, 40 and the size of ChoiceHeader.
  putInt32(range, 4, 32);
  range[8] = 1;
  putUint64(range, 16, 0x7FEFFFFFFFFFFFFFu);  // the largest finite double; 0.0 at 24
  // Confirms that the bit pattern written by hand really is that number before it is used as the
  // expectation.
  double upper;
  std::memcpy(&upper, range.data() + 16, sizeof upper);
  ASSERT_EQ(upper, 1.7976931348623157e+308);

  Bytes onOff(572, 0);
  putInt32(onOff, 0, 4);
  putInt32(onOff, 4, 572);
  // The texts start at 8 and 288. The zeros between and after them are compared too, so leftovers
  // behind the short words would fail.
  putText(onOff, 8, "ON");
  putText(onOff, 288, "OFF");

  Bytes pitch(40, 0);
  putInt32(pitch, 0, 6);
  putInt32(pitch, 4, 40);
  pitch[32] = 2;
  putInt32(pitch, 36, 20);

  // The pointer to the entries stays zero here, because the comparison blanks it in the received
  // copy as well.
  Bytes choiceHeader(sizeof(iface::ChoiceHeader), 0);
  putInt32(choiceHeader, 0, 2);
  putInt32(choiceHeader, 4, static_cast<std::int32_t>(sizeof(iface::ChoiceHeader)));
  putInt32(choiceHeader, 8, 5);

  const std::vector<Declared> declared = declare();
  ASSERT_EQ(declared.size(), ROW_COUNT);
  for (std::size_t k = 0; k < ROW_COUNT; ++k) {
    SCOPED_TRACE(ROWS[k].name);
    const Bytes& descriptor = declared[k].descriptor;
    switch (ROWS[k].id) {
      case iface::PROP_MOD_FREQUENCY:
      case iface::PROP_MOD_INDEX:
      case iface::PROP_FREQUENCY:
      case iface::PROP_AMPLITUDE:
        EXPECT_EQ(descriptor, range);
        break;
      case iface::PROP_FM_ENABLE:
      case iface::PROP_MUTE:
        EXPECT_EQ(descriptor, onOff);
        break;
      case iface::PROP_PITCH:
        EXPECT_EQ(descriptor, pitch);
        break;
      case iface::PROP_SOURCE:
        // Must hold before the next lines read a pointer out of the bytes; an empty descriptor
        // would be read past its end.
        ASSERT_EQ(descriptor.size(), sizeof(iface::ChoiceHeader));
        EXPECT_NE(pointerAt(descriptor, iface::CHOICE_ENTRIES_OFFSET), nullptr);
        EXPECT_EQ(withoutPointerAt(descriptor, iface::CHOICE_ENTRIES_OFFSET), choiceHeader);
        break;
      default:
        EXPECT_TRUE(descriptor.empty());
    }
  }
}

TEST_F(Declarations, SourceEntriesRunFromNoiseToSineAndPointIntoTheSourceValues) {
  const std::vector<Declared> declared = declare();
  ASSERT_EQ(declared.size(), ROW_COUNT);
  const Bytes& entries = declared[SOURCE_ROW].entries;
  ASSERT_EQ(entries.size(), ENTRY_COUNT * iface::CHOICE_ENTRY_SIZE);
  const char* labels[ENTRY_COUNT] = {"White Noise", "Square", "Triangle", "Saw Tooth", "Sine"};
  // The call has returned: the pointers are read now, while the source values live.
  for (std::size_t k = 0; k < ENTRY_COUNT; ++k) {
    SCOPED_TRACE(labels[k]);
    const Bytes entry(
        entries.begin() + static_cast<std::ptrdiff_t>(k * iface::CHOICE_ENTRY_SIZE),
        entries.begin() + static_cast<std::ptrdiff_t>((k + 1) * iface::CHOICE_ENTRY_SIZE));
    // The list runs against the numbering: entry 0, White Noise, has value 5 - 1 - 0 = 4, and
    // entry 4, Sine, has value 0.
    const std::size_t value = ENTRY_COUNT - 1 - k;
    const auto* pointer =
        static_cast<const std::int32_t*>(pointerAt(entry, iface::CHOICE_ENTRY_VALUE_OFFSET));
    // The address matters, not just the number: each entry must point at the caller's own array,
    // which is still there after the call, and not at a temporary copy.
    EXPECT_EQ(pointer, &sourceValues[value]);
    EXPECT_EQ(*pointer, static_cast<std::int32_t>(value));
    // The entries are zero-filled before use, so nothing else of the stack goes out.
    Bytes expected(iface::CHOICE_ENTRY_SIZE, 0);
    putText(expected, 0, labels[k]);
    putPointer(expected, iface::CHOICE_ENTRY_VALUE_OFFSET, pointer);
    EXPECT_EQ(entry, expected);
  }
}

// Extreme answers are tried because a loop that stopped on a refusal would send fewer than nine
// records.
TEST(DeclareProperties, AnyAnswerOfTheHostStillGetsAllNineAndTheyPointIntoTheInstance) {
  const std::int32_t answers[] = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()};
  for (const std::int32_t answer : answers) {
    SCOPED_TRACE(answer);
    RecordingHost host;
    host.recordSizes[iface::CB_ADD_PROPERTY] = iface::RECORD_SIZE;
    PlugIn* effect = host.load();
    // Drops whatever was recorded while loading, so that the count below covers declareProperties
    // alone.
    host.calls.clear();
    host.answers[iface::CB_ADD_PROPERTY] = answer;
    // The Source list's last entry, Sine's, copied while its call runs.
    const void* sinePointer = nullptr;
    host.onCall = [&](const HostCall& call) {
      if (call.code == iface::CB_ADD_PROPERTY &&
          int32At(call.record, iface::RECORD_ID_OFFSET) == iface::PROP_SOURCE) {
        // Follows the chain while the call is still running: record to descriptor, descriptor to
        // entries, then four entries on to the last one.
        const Bytes list = copyBytes(pointerAt(call.record, iface::RECORD_DESCRIPTOR_OFFSET),
                                     sizeof(iface::ChoiceHeader));
        const Bytes sine = copyBytes(
            static_cast<const std::uint8_t*>(pointerAt(list, iface::CHOICE_ENTRIES_OFFSET)) +
                (ENTRY_COUNT - 1) * iface::CHOICE_ENTRY_SIZE,
            iface::CHOICE_ENTRY_SIZE);
        sinePointer = pointerAt(sine, iface::CHOICE_ENTRY_VALUE_OFFSET);
      }
    };
    effect->declareProperties();
    ASSERT_EQ(host.calls.size(), ROW_COUNT);
    for (std::size_t k = 0; k < ROW_COUNT; ++k) {
      EXPECT_EQ(host.calls[k].instance, effect);
      EXPECT_EQ(host.calls[k].code, iface::CB_ADD_PROPERTY);
      EXPECT_EQ(int32At(host.calls[k].record, iface::RECORD_ID_OFFSET), ROWS[k].id);
    }
    // Only the addresses are compared. The pointer has to lead into this instance's sourceValues.
    EXPECT_EQ(sinePointer, &effect->sourceValues[iface::SRC_SINE]);
  }
}

TEST_F(Declarations, TwoCallsSendTheSameContents) {
  const std::vector<Declared> first = declare();
  const std::vector<Declared> second = declare();
  ASSERT_EQ(first.size(), ROW_COUNT);
  ASSERT_EQ(second.size(), ROW_COUNT);
  for (std::size_t k = 0; k < ROW_COUNT; ++k) {
    SCOPED_TRACE(ROWS[k].name);
    EXPECT_EQ(first[k].p1, second[k].p1);
    // The descriptor may lie at another address in the second call, so the pointer is blanked and
    // the rest of the record must match.
    EXPECT_EQ(withoutPointerAt(first[k].record, iface::RECORD_DESCRIPTOR_OFFSET),
              withoutPointerAt(second[k].record, iface::RECORD_DESCRIPTOR_OFFSET));
    // The source header holds a pointer of its own, to the entries, which may move between calls
    // too; the other descriptors are compared whole.
    if (k == SOURCE_ROW) {
      EXPECT_EQ(withoutPointerAt(first[k].descriptor, iface::CHOICE_ENTRIES_OFFSET),
                withoutPointerAt(second[k].descriptor, iface::CHOICE_ENTRIES_OFFSET));
    } else {
      EXPECT_EQ(first[k].descriptor, second[k].descriptor);
    }
    EXPECT_EQ(first[k].entries, second[k].entries);  // the same value pointers included
  }
}

}  // namespace
