// The host's side of the DLL's interface, as the benchmarks of the DLL call it: the slots' and
// exports' function types, and the exports looked up by name. The numbers are the tests'
// description of the interface (tests/interface/), not the module's headers, as a host that only
// has the DLL would know them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tests/interface/interface.h"

namespace dll_interface {

using HostCallback = std::int32_t(IFACE_STDCALL*)(void*, std::int32_t, std::int32_t, std::intptr_t);
using LoadEffectFunction = void*(IFACE_STDCALL*)(HostCallback, std::int32_t, std::int32_t);
using UnLoadEffectFunction = std::int32_t(IFACE_STDCALL*)(void*);
using ResetSlot = void(IFACE_STDCALL*)(void*);
using ProcessSlot = std::int32_t(IFACE_STDCALL*)(void*, std::int32_t, void*, std::int32_t);
using SetPropertySlot = void(IFACE_STDCALL*)(void*, std::int32_t, void*, std::int32_t);
using GetPropertySlot = std::int32_t(IFACE_STDCALL*)(void*, std::int32_t, void*);
using SetSampleRateSlot = void(IFACE_STDCALL*)(void*, std::int32_t, std::int32_t);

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
