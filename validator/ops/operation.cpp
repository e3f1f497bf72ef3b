/*
 * Decodes a byte stream into operations and prints them for a trace. The first byte picks the
 * kind, then small readers turn further bytes into arguments, mostly from tables of telling values
 * and sometimes from raw bytes. An operation cut short by the end of the input is completed with
 * zero bytes. Table contents, thresholds and the order of reads together form the encoding:
 * changing one makes a stored input or a seed replay as a different sequence.
 */
#include "validator/ops/operation.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <sstream>

namespace validator {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Values that sit on a rule's edge, and values no editor would send.
constexpr double DOUBLES[] = {NaN,
                              -NaN,
                              INF,
                              -INF,
                              0.0,
                              -0.0,
                              4.9e-324,
                              -4.9e-324,
                              2.2250738585072014e-308,
                              1.0e-7,
                              5.0e-7,
                              1.0,
                              -1.0,
                              -3.0,
                              0.5,
                              4.7,
                              -10.5,
                              9.0,
                              11.0,
                              12.0,
                              -11.0,
                              -12.0,
                              50.0,
                              -50.0,
                              51.0,
                              440.0,
                              1000.0,
                              880.0,
                              20000.0,
                              iface::FREQUENCY_MIN,
                              iface::PITCH_FREQUENCY_LOWEST,
                              iface::FREQUENCY_MAX,
                              iface::PITCH_FREQUENCY_HIGHEST,
                              4000.0,
                              11025.0,
                              24000.0,
                              32767.0,
                              32768.0,
                              2147483648.0,
                              1.0e6,
                              1.0e300,
                              -1.0e300,
                              1.0e308,
                              DBL_MAX,
                              -DBL_MAX};
// Reordering or adding entries here changes which value a given byte selects, as the index is the
// byte modulo the table's length.
constexpr std::int32_t WORDS[] = {0,  1,    2,     3,     4,     5,         -1,       7,
                                  -7, 8000, 22050, 44100, 48000, 96000,     192000,   256,
                                  17, 4096, 9,     100,   -9,    INT32_MAX, INT32_MIN};
constexpr std::int32_t COUNTS[] = {0, 1, 2, 17, 256, 4096, -1, INT32_MIN};
constexpr std::int32_t BAD_IDS[] = {-1, 9, 10, 25, 100, -100, INT32_MAX, INT32_MIN};

// Drops the result of next() and relies on the source delivering 0 once exhausted, so argument
// readers need no end check.
std::uint8_t byte(ByteSource& source) {
  std::uint8_t b = 0;
  source.next(b);
  return b;
}

// Fills T byte by byte in the host's byte order, so any bit pattern can come out, NaNs included.
template <typename T>
T raw(ByteSource& source) {
  std::uint8_t bytes[sizeof(T)];
  for (std::uint8_t& b : bytes) {
    b = byte(source);
  }
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// One byte picks an entry of the table, or now and then asks for raw bytes.
template <typename T, std::size_t N>
T pick(ByteSource& source, const T (&table)[N]) {
  const std::uint8_t b = byte(source);
  // 24 of the 256 byte values ask for raw bytes. The others wrap round the table: 47 in WORDS,
  // with 23 entries, gives index 1. A table of more than 232 entries would have a tail that is
  // never picked.
  return b >= 232 ? raw<T>(source) : table[b % N];
}

std::int32_t propertyId(ByteSource& source) {
  const std::uint8_t b = byte(source);
  // Bytes from 216 up, 40 of 256, take an entry of BAD_IDS: 217 % 8 is 1, which gives 9.
  return b < 216 ? b % iface::PROPERTY_COUNT : BAD_IDS[b % std::size(BAD_IDS)];
}

// A combination of the known flags, now and then with unknown bits or a raw word.
std::int32_t flagWord(ByteSource& source) {
  const std::uint8_t b = byte(source);
  if (b >= 240) {
    return raw<std::int32_t>(source);
  }
  // Bits 0 to 6 each switch on one entry of KNOWN_PIN_FLAGS, and bit 7 adds 0x10 and 0x800: 0x85
  // gives entries 0 and 2 plus those two.
  std::int32_t flags = 0;
  for (std::uint32_t bit = 0; bit < 7; ++bit) {
    if ((b & (1u << bit)) != 0) {
      flags |= iface::KNOWN_PIN_FLAGS[bit];
    }
  }
  return (b & 0x80) != 0 ? flags | 0x10 | 0x800 : flags;
}

std::int32_t sampleCount(ByteSource& source) {
  const std::uint8_t b = byte(source);
  // Bytes from 64 up give every count from 0 to 191 directly; larger or negative counts come only
  // from COUNTS.
  return b < 64 ? COUNTS[b % std::size(COUNTS)] : b - 64;
}

std::int32_t side(ByteSource& source) {
  // Repetition is the weighting: half the entries are the output side, one is the input, and 2 and
  // -1 are neither.
  constexpr std::int32_t SIDES[] = {
      iface::SIDE_OUTPUT, iface::SIDE_OUTPUT, iface::SIDE_OUTPUT, iface::SIDE_INPUT, 2, -1};
  return SIDES[byte(source) % std::size(SIDES)];
}

}  // namespace

// The position stays at the end once reached, so every later call also gives 0 and false.
bool BufferSource::next(std::uint8_t& b) {
  if (position_ >= size_) {
    b = 0;
    return false;
  }
  b = data_[position_++];
  return true;
}

bool SeededSource::next(std::uint8_t& b) {
  // Each byte uses up one 32-bit output and keeps its top 8 bits. This source never runs out, so
  // the caller has to bound the number of operations.
  b = static_cast<std::uint8_t>(engine_() >> 24);
  return true;
}

bool readOperation(ByteSource& source, Operation& op) {
  std::uint8_t first = 0;
  if (!source.next(first)) {
    return false;
  }
  // Clears what the caller's previous operation left, so fields this kind does not read hold their
  // defaults.
  op = Operation{};
  // The cast needs OPERATION_KINDS to equal the number of enumerators, numbered from 0; a new kind
  // stays unreachable until the constant grows.
  op.kind = static_cast<OperationKind>(first % OPERATION_KINDS);
  switch (op.kind) {
    case OperationKind::setProperty:
      op.id = propertyId(source);
      // Word, doubles and flags are all read whatever the id, so the value's type need not suit
      // the property.
      op.word = pick(source, WORDS);
      for (double& v : op.values) {
        v = pick(source, DOUBLES);
      }
      op.flags = flagWord(source);
      break;
    case OperationKind::getProperty:
      op.id = propertyId(source);
      break;
    case OperationKind::stepProperty: {
      const std::uint8_t selectors = byte(source);
      // Most calls get the selector pair 2 and 1. Bytes from 200 up vary it within 0 to 3 and 0 to
      // 2: 201 gives 1 and 50 % 3 = 2.
      op.selector1 = selectors < 200 ? 2 : selectors % 4;
      op.selector2 = selectors < 200 ? 1 : (selectors / 4) % 3;
      const std::uint8_t id = byte(source);
      // Frequency and amplitude get 100 byte values each; the remaining 56 read another byte for
      // an id of any sort.
      op.id = id < 100 ? iface::PROP_FREQUENCY
                       : (id < 200 ? iface::PROP_AMPLITUDE : propertyId(source));
      op.values[0] = pick(source, DOUBLES);
      break;
    }
    case OperationKind::process:
      op.flags = flagWord(source);
      op.sampleCount = sampleCount(source);
      // True for 8 of 256 byte values, and independent of the sample count.
      op.nullData = byte(source) >= 248;
      break;
    case OperationKind::setSampleRate:
    case OperationKind::setBufferLength:
      op.word = pick(source, WORDS);
      op.side = side(source);
      break;
    case OperationKind::requestPinType:
      op.side = side(source);
      op.flags = flagWord(source);
      break;
    case OperationKind::declareProperties:
    case OperationKind::reset:
      break;
  }
  return true;
}

std::string describe(const Operation& op) {
  std::ostringstream text;
  // 17 significant digits identify a double exactly, so near-equal values stay distinct in a
  // trace.
  text.precision(17);
  switch (op.kind) {
    case OperationKind::setProperty:
      text << "setProperty(id " << op.id << ", int " << op.word << ", doubles " << op.values[0]
           << " " << op.values[1] << " " << op.values[2] << ", pin flags 0x" << std::hex << op.flags
           << ")";
      break;
    case OperationKind::getProperty:
      text << "getProperty(id " << op.id << ")";
      break;
    case OperationKind::stepProperty:
      text << "stepProperty(" << op.selector1 << ", " << op.selector2 << ", id " << op.id << ", "
           << op.values[0] << ")";
      break;
    case OperationKind::declareProperties:
      text << "declareProperties()";
      break;
    case OperationKind::process:
      // std::hex stays in force on the stream, so without std::dec a count of 17 would print as
      // 11.
      text << "process(flags 0x" << std::hex << op.flags << std::dec << ", count " << op.sampleCount
           << (op.nullData ? ", no sample area)" : ")");
      break;
    case OperationKind::reset:
      text << "reset()";
      break;
    case OperationKind::setSampleRate:
      text << "setSampleRate(" << op.word << ", side " << op.side << ")";
      break;
    case OperationKind::setBufferLength:
      text << "setBufferLength(" << op.word << ", side " << op.side << ")";
      break;
    case OperationKind::requestPinType:
      text << "requestPinType(side " << op.side << ", flags 0x" << std::hex << op.flags << ")";
      break;
  }
  return text.str();
}

}  // namespace validator
