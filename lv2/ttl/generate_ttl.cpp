// quorvanel_lv2_ttl MODULE BUNDLE_DIR URI BINARY MINOR MICRO: loads the built module through the
// substitute host, has the generator's core describe it, and writes the bundle's manifest.ttl,
// quorvanel.ttl and presets.ttl into BUNDLE_DIR, each beside its target and renamed when complete.
// Run by the build.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "adapter/generator_description.h"
#include "lv2/ttl/port_descriptions.h"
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
  if (argc != 7) {
    std::fprintf(stderr, "usage: quorvanel_lv2_ttl MODULE BUNDLE_DIR URI BINARY MINOR MICRO\n");
    return 2;
  }
  try {
    const BundleDescription description = describeBundle(describeGenerator(argv[1]));
    const std::filesystem::path bundle = argv[2];
    const BundleIdentity identity{argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6])};
    std::filesystem::create_directories(bundle);
    writeFile(bundle / PLUGIN_TTL, generatorTurtle(identity, description));
    writeFile(bundle / PRESETS_TTL, presetsTurtle(identity, description));
    writeFile(bundle / "manifest.ttl", manifestTurtle(identity));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvanel_lv2_ttl: %s\n", error.what());
    return 1;
  }
  return 0;
}
