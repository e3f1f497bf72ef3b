#include "tests/abi/raw_module.h"

#include <algorithm>
#include <stdexcept>

namespace {

extern "C" std::int32_t __attribute__((stdcall))
rawHostCallback(std::uint32_t instance, std::int32_t code, std::int32_t p1, std::uint32_t p2) {
  RawHostCall call{instance, code, p1, p2, {}};
  const auto& codes = RawHost::codesWithRecords;
  if (p2 != 0 && std::find(codes.begin(), codes.end(), code) != codes.end()) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(p2));
    call.record.assign(bytes, bytes + RawHost::recordBytes);
  }
  RawHost::calls.push_back(call);
  switch (code) {
    case 11:
      return p1 == 0 ? 256 : 48000;
    case 17:
      return 2;
    case 129:
      return RawHost::answer129;
    default:
      return 0;
  }
}

const void* exported(HMODULE library, const char* name) {
  const void* function = reinterpret_cast<const void*>(GetProcAddress(library, name));
  if (function == nullptr) {
    throw std::runtime_error(std::string("missing export ") + name);
  }
  return function;
}

}  // namespace

RawHost::RawHost() : library_(LoadLibraryA("quorvanel.dll")) {
  if (library_ == nullptr) {
    throw std::runtime_error("quorvanel.dll not found beside the test");
  }
  loadEffect_ = exported(library_, "LoadEffect");
  unloadEffect_ = exported(library_, "UnLoadEffect");
  defaultProps_ = exported(library_, "ZKQAVSDefProps");
  calls.clear();
}

RawHost::~RawHost() {
  FreeLibrary(library_);
}

std::uint32_t RawHost::callbackAddress() {
  return address(reinterpret_cast<const void*>(&rawHostCallback));
}

std::uint32_t RawHost::load(std::int32_t context, std::int32_t param) {
  return callStdcall(loadEffect_, {callbackAddress(), static_cast<std::uint32_t>(context),
                                   static_cast<std::uint32_t>(param)})
      .eax;
}

void RawHost::unload(std::uint32_t instance) {
  callStdcall(unloadEffect_, {instance});
}
