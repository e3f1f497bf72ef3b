// The validator's host: answers the construction questions, keeps the pin type that the module
// hands it, keeps its view of which properties are editable, and logs every callback.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tests/interface/interface.h"

namespace validator {

struct LoggedCall {
  ZKEffect* instance;
  std::int32_t code;
  std::int32_t p1;
  std::intptr_t p2;
  // For declarations and editable-state updates: the record's id and enabled byte, and whether
  // every other byte of an update record is zero.
  std::int32_t recordId = -1;
  std::int32_t recordEnabled = -1;
  bool updateOtherwiseZero = true;
};

class ValidatorHost {
 public:
  // Becomes the host that answers callbacks made on the constructing thread.
  ValidatorHost();
  ~ValidatorHost();
  ValidatorHost(const ValidatorHost&) = delete;
  ValidatorHost& operator=(const ValidatorHost&) = delete;

  static iface::HostCallback callback();

  // Answers to the construction questions.
  std::int32_t bufferLength = 256;
  std::int32_t sampleRate = 48000;
  std::int32_t sampleWidth = 2;

  // The pin type the host holds; a new host holds a block of doubles.
  iface::PinRecord pinType{};
  // The host's view of each property's editable state, from declarations and updates.
  std::array<std::int32_t, iface::PROPERTY_COUNT> editable{};

  std::vector<LoggedCall> calls;

 private:
  std::int32_t answer(ZKEffect* instance, std::int32_t code, std::int32_t p1, std::intptr_t p2);
  static std::int32_t IFACE_STDCALL dispatch(ZKEffect* instance, std::int32_t code, std::int32_t p1,
                                             std::intptr_t p2);

  ValidatorHost* previous_;
};

}  // namespace validator
