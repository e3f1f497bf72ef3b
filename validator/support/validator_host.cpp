/*
 * Routes the module's callbacks, which arrive at one static function, to the host object installed
 * on the calling thread. Construction installs a host and destruction puts back the one before it,
 * so nested hosts must end in reverse order on the thread that made them. Each callback is
 * answered from the host's public fields and added to its call log.
 */
#include "validator/support/validator_host.h"

#include <cstring>
#include <stdexcept>

namespace validator {

namespace {
thread_local ValidatorHost* currentHost = nullptr;

// Copies the four bytes out, since a record offset gives no promise of alignment for a 32-bit
// read.
std::int32_t recordWord(const std::uint8_t* record, std::size_t offset) {
  std::int32_t word;
  std::memcpy(&word, record + offset, sizeof word);
  return word;
}

bool zeroExceptEnabledAndId(const std::uint8_t* record) {
  for (std::size_t k = 0; k < iface::RECORD_SIZE; ++k) {
    const bool isEnabled = k == iface::RECORD_ENABLED_OFFSET;
    const bool isId = k >= iface::RECORD_ID_OFFSET && k < iface::RECORD_ID_OFFSET + 4;
    if (!isEnabled && !isId && record[k] != 0) {
      return false;
    }
  }
  return true;
}
}  // namespace

ValidatorHost::ValidatorHost() : previous_(currentHost) {
  pinType.formatFlags = iface::PIN_F64_BLOCK;
  pinType.sampleCount = bufferLength;
  for (std::size_t k = 0; k < sizeof pinType.rest; ++k) {
    // Adjacent bytes differ by 13 modulo 256 (7, 20, 33, ...), so a shifted or dropped byte shows
    // up.
    pinType.rest[k] = static_cast<std::uint8_t>(k * 13 + 7);
  }
  currentHost = this;
}

ValidatorHost::~ValidatorHost() {
  currentHost = previous_;
}

iface::HostCallback ValidatorHost::callback() {
  return &ValidatorHost::dispatch;
}

std::int32_t ValidatorHost::answer(ZKEffect* instance, std::int32_t code, std::int32_t p1,
                                   std::intptr_t p2) {
  LoggedCall call{instance, code, p1, p2};
  auto* const pointer = reinterpret_cast<std::uint8_t*>(p2);
  switch (code) {
    case iface::CB_GET_STREAM_INFO:
      calls.push_back(call);
      return p1 == 0 ? bufferLength : sampleRate;
    case iface::CB_GET_SAMPLE_WIDTH:
      calls.push_back(call);
      return sampleWidth;
    case iface::CB_SET_PIN_TYPE:
      std::memcpy(&pinType, pointer, sizeof pinType);
      break;
    case iface::CB_GET_PIN_TYPE:
      std::memcpy(pointer, &pinType, sizeof pinType);
      break;
    case iface::CB_ADD_PROPERTY:
    case iface::CB_UPDATE_PROPERTY:
      call.recordId = recordWord(pointer, iface::RECORD_ID_OFFSET);
      call.recordEnabled = pointer[iface::RECORD_ENABLED_OFFSET];
      // Only updates are tested for stray bytes; a declaration leaves the flag true whatever its
      // record holds.
      call.updateOtherwiseZero = code == iface::CB_ADD_PROPERTY || zeroExceptEnabledAndId(pointer);
      // An id outside the table is still logged below, but must not index the array.
      if (call.recordId >= 0 && call.recordId < iface::PROPERTY_COUNT) {
        editable[static_cast<std::size_t>(call.recordId)] = call.recordEnabled;
      }
      break;
    default:
      break;
  }
  calls.push_back(call);
  return 0;
}

std::int32_t ValidatorHost::dispatch(ZKEffect* instance, std::int32_t code, std::int32_t p1,
                                     std::intptr_t p2) {
  if (currentHost == nullptr) {
    throw std::logic_error("callback on a thread with no validator host");
  }
  return currentHost->answer(instance, code, p1, p2);
}

}  // namespace validator
