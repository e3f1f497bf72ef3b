#include "tool/module_location.h"

#include <filesystem>

std::string defaultModulePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path folder = error ? std::filesystem::path(".") : self.parent_path();
  return (folder / "libquorvanel.so").string();
}
