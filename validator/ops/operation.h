// The operation language of the fuzzing suites: a stream of bytes read as host operations with
// their arguments, good and bad. The seeded suite feeds it from a fixed-seed generator, the
// libFuzzer target from its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "tests/interface/interface.h"

namespace validator {

enum class OperationKind {
  setProperty,
  getProperty,
  stepProperty,
  declareProperties,
  process,
  reset,
  setSampleRate,
  setBufferLength,
  requestPinType,
};
inline constexpr int OPERATION_KINDS = 9;

struct Operation {
  OperationKind kind = OperationKind::reset;
  std::int32_t id = 0;     // property id
  std::int32_t word = 0;   // int32 value, rate or length
  double values[3] = {};   // double value, pitch triple or step direction
  std::int32_t flags = 0;  // pin flags of a process call or of a proposal
  std::int32_t sampleCount = 0;
  std::int32_t side = iface::SIDE_OUTPUT;
  std::int32_t selector1 = 2;
  std::int32_t selector2 = 1;
  bool nullData = false;  // a process call whose pin has no sample area
};

std::string describe(const Operation& operation);

// Where the bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // False once the source is exhausted; the byte is then 0.
  virtual bool next(std::uint8_t& byte) = 0;
};

class BufferSource : public ByteSource {
 public:
  BufferSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool next(std::uint8_t& byte) override;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// Bytes from the Mersenne twister, whose sequence for a seed is the same on every platform.
class SeededSource : public ByteSource {
 public:
  explicit SeededSource(std::uint32_t seed) : engine_(seed) {}
  bool next(std::uint8_t& byte) override;

 private:
  std::mt19937 engine_;
};

// Reads one operation; false when the source ran out before its first byte.
bool readOperation(ByteSource& source, Operation& operation);

}  // namespace validator
