/*
 * Loads a module from a path and resolves its three exports into typed function pointers, with one
 * branch for Windows and one for dlopen systems. The constructor either completes with every
 * export found or throws HostError with the library closed again. From then on the object owns the
 * handle until its destructor releases it.
 */
#include "hostsim/module_library.h"

#include <filesystem>
#include <system_error>

#include "hostsim/host_error.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

#if defined(_WIN32)
std::string lastSystemError() {
  const DWORD code = GetLastError();
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, text, sizeof text, nullptr);
  // A length of 0 means the system has no text for the code, which selects the numeric fallback
  // below.
  std::string message(text, length);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  return message.empty() ? "error " + std::to_string(code) : message;
}
#endif

void* openLibrary(const std::string& path) {
  std::error_code error;
  // With an error_code these checks return false instead of throwing, so a path that cannot be
  // examined is also reported as missing.
  if (!std::filesystem::exists(path, error)) {
    throw HostError(path + ": no such file");
  }
  if (std::filesystem::is_directory(path, error)) {
    throw HostError(path + ": is a directory, not a module");
  }
#if defined(_WIN32)
  HMODULE handle = LoadLibraryA(path.c_str());
  if (handle == nullptr) {
    throw HostError(path + ": not a loadable library: " + lastSystemError());
  }
  return reinterpret_cast<void*>(handle);
#else
  // By its full path: a bare file name would send dlopen searching the library path instead.
  const std::string absolute = std::filesystem::absolute(path, error).string();
  // RTLD_NOW makes an unresolved symbol fail here rather than at a later call into the module.
  void* handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror clears its message when called, so the result is kept and tested.
    const char* why = dlerror();
    throw HostError(path + ": not a loadable library: " + (why != nullptr ? why : "unknown"));
  }
  return handle;
#endif
}

void closeLibrary(void* handle) {
#if defined(_WIN32)
  FreeLibrary(reinterpret_cast<HMODULE>(handle));
#else
  dlclose(handle);
#endif
}

template <typename Function>
Function findExport(void* handle, const std::string& path, const char* name) {
#if defined(_WIN32)
  const FARPROC found = GetProcAddress(reinterpret_cast<HMODULE>(handle), name);
  // Through the generic function type, which converts to any other without a warning.
  const auto function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
#else
  const auto function = reinterpret_cast<Function>(dlsym(handle, name));
#endif
  if (function == nullptr) {
    throw HostError(path + ": not a module: no export " + name);
  }
  return function;
}

}  // namespace

ModuleLibrary::ModuleLibrary(const std::string& path) : path_(path), handle_(openLibrary(path)) {
  // The destructor does not run when a constructor throws, so a missing export must close the
  // handle here.
  try {
    exports_.loadEffect = findExport<LoadEffectFunction>(handle_, path_, "LoadEffect");
    exports_.unloadEffect = findExport<UnLoadEffectFunction>(handle_, path_, "UnLoadEffect");
    exports_.defaultProps = findExport<DefaultPropsFunction>(handle_, path_, "ZKQAVSDefProps");
  } catch (...) {
    closeLibrary(handle_);
    throw;
  }
}

ModuleLibrary::~ModuleLibrary() {
  // Function pointers copied from exports() and the instances' tables point into the library, so
  // instances must be ended first.
  closeLibrary(handle_);
}

const std::string& ModuleLibrary::path() const {
  return path_;
}

const ModuleExports& ModuleLibrary::exports() const {
  return exports_;
}
