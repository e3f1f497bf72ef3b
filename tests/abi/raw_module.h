// The DLL as the real host meets it: loaded by name, called through raw table slots with raw
// argument words, read at raw byte offsets. Nothing here comes from the module's own headers: the
// numbers are the tests' description of the interface.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/interface/interface.h"

extern "C" std::uint32_t abiCall(const void* function, const std::uint32_t* words,
                                 std::uint32_t count, std::uint32_t ecx,
                                 std::uint32_t* bytesRemoved, std::uint32_t* stackAtCall);

struct RawResult {
  std::uint32_t eax;
  std::uint32_t bytesRemoved;
  std::uint32_t stackAtCall;  // ESP at the call instruction: 4 modulo 16
};

// Calls a stdcall function with the given words; ECX holds garbage, which stdcall ignores.
inline RawResult callStdcall(const void* function, const std::vector<std::uint32_t>& words) {
  RawResult result{};
  result.eax = abiCall(function, words.data(), static_cast<std::uint32_t>(words.size()),
                       0xDEADBEEFu, &result.bytesRemoved, &result.stackAtCall);
  return result;
}

// Calls a thiscall function: the instance in ECX, the words on the stack.
inline RawResult callThiscall(const void* function, std::uint32_t instance,
                              const std::vector<std::uint32_t>& words) {
  RawResult result{};
  result.eax = abiCall(function, words.data(), static_cast<std::uint32_t>(words.size()), instance,
                       &result.bytesRemoved, &result.stackAtCall);
  return result;
}

inline std::uint32_t address(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

inline std::uint32_t wordAt(std::uint32_t base, std::uint32_t offset) {
  std::uint32_t word;
  std::memcpy(&word, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(base + offset)),
              sizeof word);
  return word;
}

inline std::uint8_t byteAt(std::uint32_t base, std::uint32_t offset) {
  return *reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(base + offset));
}

// The function in slot `slot` of the instance's interface table.
inline const void* slotFunction(std::uint32_t instance, std::uint32_t slot) {
  const std::uint32_t table = wordAt(instance, 0);
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(wordAt(table, 4 * slot)));
}

// One logged call of the host callback. For codes that carry a property record, the bytes behind
// p2 are copied during the call, and so are the descriptor that the record points to (its size is
// its second word) and, for a choice descriptor, its entries.
struct RawHostCall {
  std::uint32_t instance;
  std::int32_t code;
  std::int32_t p1;
  std::uint32_t p2;
  std::vector<std::uint8_t> record;
  std::vector<std::uint8_t> descriptor;
  std::vector<std::uint8_t> entries;
};

inline std::uint32_t wordIn(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t word;
  std::memcpy(&word, bytes.data() + offset, sizeof word);
  return word;
}

// The host's side: a stdcall callback that logs every call and answers the construction
// questions with a buffer length of 256, a rate of 48000 and a sample width of 2.
class RawHost {
 public:
  RawHost();
  ~RawHost();

  std::uint32_t load(std::int32_t context, std::int32_t param);
  void unload(std::uint32_t instance);

  HMODULE library() const { return library_; }
  const void* loadEffect() const { return loadEffect_; }
  const void* unloadEffect() const { return unloadEffect_; }
  const void* defaultProps() const { return defaultProps_; }
  static std::uint32_t callbackAddress();

  static inline std::vector<RawHostCall> calls;
  static inline std::int32_t answer129 = 0;

 private:
  HMODULE library_;
  const void* loadEffect_;
  const void* unloadEffect_;
  const void* defaultProps_;
};
