// The host's side of the DLL's interface, as the benchmarks of the DLL call it: codes, slots and
// property ids as plain numbers, the calling conventions, and the exports looked up by name.
// Written out here, not taken from the module's headers, as a host that only has the DLL would.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace dll_interface {

constexpr std::int32_t CODE_STREAM_INFO = 11;
constexpr std::int32_t CODE_SAMPLE_WIDTH = 17;
constexpr std::size_t SLOT_RESET = 2;
constexpr std::size_t SLOT_PROCESS = 3;
constexpr std::size_t SLOT_SET_PROPERTY = 10;
constexpr std::size_t SLOT_GET_PROPERTY = 11;
constexpr std::size_t SLOT_SET_SAMPLE_RATE = 19;
constexpr std::int32_t SIDE_OUTPUT = 1;
constexpr std::int32_t PROP_MUTE = 1;
constexpr std::int32_t PROP_FREQUENCY = 2;
constexpr std::int32_t PROP_PITCH = 3;
constexpr std::int32_t PROP_AMPLITUDE = 4;
constexpr std::int32_t PROP_SOURCE = 5;
constexpr std::int32_t PROP_FM_ENABLE = 6;
constexpr std::int32_t PROP_MOD_FREQUENCY = 7;
constexpr std::int32_t PROP_MOD_INDEX = 8;

#define STDCALL __attribute__((stdcall))
using HostCallback = std::int32_t(STDCALL*)(void*, std::int32_t, std::int32_t, std::intptr_t);
using LoadEffectFunction = void*(STDCALL*)(HostCallback, std::int32_t, std::int32_t);
using UnLoadEffectFunction = std::int32_t(STDCALL*)(void*);
using ResetSlot = void(STDCALL*)(void*);
using ProcessSlot = std::int32_t(STDCALL*)(void*, std::int32_t, void*, std::int32_t);
using SetPropertySlot = void(STDCALL*)(void*, std::int32_t, void*, std::int32_t);
using GetPropertySlot = std::int32_t(STDCALL*)(void*, std::int32_t, void*);
using SetSampleRateSlot = void(STDCALL*)(void*, std::int32_t, std::int32_t);

// The export `name` of the loaded DLL, as a function of type Function.
template <typename Function>
Function exported(HMODULE library, const char* name) {
  const FARPROC function = GetProcAddress(library, name);
  if (function == nullptr) {
    throw std::runtime_error(std::string("quorvanel.dll lacks ") + name);
  }
  return reinterpret_cast<Function>(reinterpret_cast<void*>(function));
}

}  // namespace dll_interface
