// The module as a loaded library: dlopen natively, LoadLibrary in the win32 build, and its three
// exports found by name.
#pragma once

#include <cstdint>
#include <string>

#include "host/callback.h"
#include "host/default_props.h"
#include "host/zk_effect.h"

using LoadEffectFunction = ZKEffect*(ZK_STDCALL*)(HostCallback, std::int32_t, std::int32_t);
using UnLoadEffectFunction = std::int32_t(ZK_STDCALL*)(ZKEffect*);
using DefaultPropsFunction = void(ZK_STDCALL*)(char*, std::int32_t*, DefaultProps*);

// The three exports of a module, wherever they come from.
struct ModuleExports {
  LoadEffectFunction loadEffect = nullptr;
  UnLoadEffectFunction unloadEffect = nullptr;
  DefaultPropsFunction defaultProps = nullptr;
};

class ModuleLibrary {
 public:
  // Throws HostError naming the path and what is missing: the file, a loadable library, an export.
  explicit ModuleLibrary(const std::string& path);
  ~ModuleLibrary();
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  const std::string& path() const;
  const ModuleExports& exports() const;

 private:
  std::string path_;
  void* handle_;  // the dlopen handle, or the HMODULE
  ModuleExports exports_;
};
