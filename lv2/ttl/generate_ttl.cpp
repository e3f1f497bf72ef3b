// quorvanel_lv2_ttl MODULE BUNDLE_DIR URI BINARY MINOR MICRO HEADER_DIR: loads the built module
// through the substitute host and writes the bundle's manifest.ttl, quorvanel.ttl and presets.ttl
// into BUNDLE_DIR, and the adapter's declared_ranges.h into HEADER_DIR, each beside its target and
// renamed when complete. Run by the build.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "lv2/ttl/plugin_description.h"
#include "lv2/ttl/ranges_header.h"
#include "lv2/ttl/turtle_files.h"

namespace {

void writeFile(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
      throw std::runtime_error("cannot write " + partial.string());
    }
  }
  std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr,
                 "usage: quorvanel_lv2_ttl MODULE BUNDLE_DIR URI BINARY MINOR MICRO HEADER_DIR\n");
    return 2;
  }
  try {
    const PluginDescription plugin = describeModule(argv[1]);
    const std::filesystem::path bundle = argv[2];
    const BundleIdentity identity{argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6])};
    const std::filesystem::path headers = argv[7];
    std::filesystem::create_directories(bundle);
    std::filesystem::create_directories(headers);
    writeFile(headers / RANGES_HEADER, rangesHeader(plugin));
    writeFile(bundle / PLUGIN_TTL, pluginTurtle(identity, plugin));
    writeFile(bundle / PRESETS_TTL, presetsTurtle(identity, plugin));
    writeFile(bundle / "manifest.ttl", manifestTurtle(identity));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvanel_lv2_ttl: %s\n", error.what());
    return 1;
  }
  return 0;
}
