/*
 * Opens the library with the platform's own loader, resolves its two exports once in the
 * constructor, and then creates and destroys instances through the stored pointers. Each platform
 * branch supplies the same three helpers, so the class itself needs no conditional code. An
 * instance's table points into the library, so the instance must be unloaded before the
 * BuiltModule that made it goes away.
 */
#include "validator/support/built_module.h"

#include <stdexcept>
#include <string>

#include "tests/support/test_module.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace validator {

namespace {

#if defined(_WIN32)
// The real host finds the DLL by its name.
const std::string LIBRARY = testModulePath("quorvanel.dll");
void* openLibrary() {
  return reinterpret_cast<void*>(LoadLibraryA(LIBRARY.c_str()));
}
void* findExport(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
void closeLibrary(void* handle) {
  FreeLibrary(static_cast<HMODULE>(handle));
}
#else
const std::string LIBRARY = testModulePath(QUORVANEL_LIBRARY_PATH);
void* openLibrary() {
  // RTLD_NOW turns an unresolved function into a null handle here instead of a failure at its
  // first call; RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
  return dlopen(LIBRARY.c_str(), RTLD_NOW | RTLD_LOCAL);
}
void* findExport(void* handle, const char* name) {
  return dlsym(handle, name);
}
void closeLibrary(void* handle) {
  dlclose(handle);
}
#endif

template <typename Function>
Function exported(void* handle, const char* name) {
  void* const address = findExport(handle, name);
  if (address == nullptr) {
    throw std::runtime_error(std::string("missing export ") + name);
  }
  return reinterpret_cast<Function>(address);
}

}  // namespace

BuiltModule::BuiltModule() : handle_(openLibrary()) {
  if (handle_ == nullptr) {
    throw std::runtime_error(std::string("cannot load ") + LIBRARY);
  }
  // decltype takes each pointer type, calling convention included, from the member's declaration,
  // so the cast cannot drift from it.
  loadEffect_ = exported<decltype(loadEffect_)>(handle_, "LoadEffect");
  unloadEffect_ = exported<decltype(unloadEffect_)>(handle_, "UnLoadEffect");
}

BuiltModule::~BuiltModule() {
  closeLibrary(handle_);
}

ZKEffect* BuiltModule::load(iface::HostCallback callback) const {
  ZKEffect* const instance = loadEffect_(callback, 0, 0);
  if (instance == nullptr) {
    throw std::runtime_error("LoadEffect returned null");
  }
  return instance;
}

void BuiltModule::unload(ZKEffect* instance) const {
  unloadEffect_(instance);
}

}  // namespace validator
