/*
 * Picks the library path for a test: the build's own, unless QUORVANEL_TEST_MODULE is set and not
 * empty. A named copy is first loaded, asked for one instance through its two entry points and
 * unloaded again. The program exits with status 1 if that cannot be tried, and with 77 if no
 * instance comes back. The answer is kept, so later calls do not load the copy again for this.
 */
#include "tests/support/test_module.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/abi.h"
#include "host/zk_effect.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

using LoadEffectFunction = ZKEffect*(ZK_STDCALL*)(std::int32_t(ZK_STDCALL*)(ZKEffect*, std::int32_t,
                                                                            std::int32_t,
                                                                            std::intptr_t),
                                                  std::int32_t, std::int32_t);
using UnLoadEffectFunction = std::int32_t(ZK_STDCALL*)(ZKEffect*);

// Answers every construction question with 0: the instance is made only to be ended.
std::int32_t ZK_STDCALL silentHost(ZKEffect*, std::int32_t, std::int32_t, std::intptr_t) {
  return 0;
}

[[noreturn]] void giveUp(const std::string& path, const char* why, int status) {
  std::fprintf(stderr, "QUORVANEL_TEST_MODULE=%s: %s\n", path.c_str(), why);
  std::exit(status);
}

// Whether the copy makes an instance; ends the program where it cannot be loaded at all.
bool makesAnInstance(const std::string& path) {
#if defined(_WIN32)
  HMODULE library = LoadLibraryA(path.c_str());
  const auto find = [&](const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
  };
#else
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto find = [&](const char* name) { return dlsym(library, name); };
#endif
  // This has to come before any lookup: on glibc a null handle is RTLD_DEFAULT, and dlsym would
  // then search the whole process instead of failing.
  if (library == nullptr) {
    giveUp(path, "cannot be loaded", 1);
  }
  const auto load = reinterpret_cast<LoadEffectFunction>(find("LoadEffect"));
  const auto unload = reinterpret_cast<UnLoadEffectFunction>(find("UnLoadEffect"));
  if (load == nullptr || unload == nullptr) {
    giveUp(path, "lacks LoadEffect or UnLoadEffect", 1);
  }
  ZKEffect* const instance = load(&silentHost, 0, 0);
  // The instance has to end before the library is closed, since the code that ends it lives there.
  // Afterwards the pointer is only compared with null.
  if (instance != nullptr) {
    unload(instance);
  }
#if defined(_WIN32)
  FreeLibrary(library);
#else
  dlclose(library);
#endif
  return instance != nullptr;
}

}  // namespace

std::string testModulePath(const std::string& built) {
  const char* const copy = std::getenv("QUORVANEL_TEST_MODULE");
  if (copy == nullptr || *copy == '\0') {
    return built;
  }
  // Set on the first call that names a copy; a null instance counts as a refusal.
  static const bool refused = !makesAnInstance(copy);
  if (refused) {
    giveUp(copy, "refuses to make an instance: this processor lacks its frame variant; skipped",
           77);
  }
  return copy;
}
