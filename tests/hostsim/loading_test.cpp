// Loading errors name the path and what is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "hostsim/module_library.h"
#include "hostsim/substitute_host.h"
#include "tests/hostsim/module_path.h"
#include "tests/support/heap_in_use.h"

namespace {

std::string loadError(const std::string& path) {
  try {
    const SubstituteHost host(path, HostSettings{});
  } catch (const HostError& error) {
    return error.what();
  }
  return "loaded";
}

// A host that answers every question with 0.
std::int32_t ZK_STDCALL silentHost(ZKEffect*, std::int32_t, std::int32_t, std::intptr_t) {
  return 0;
}

// Each instance that LoadEffect creates holds heap memory until UnLoadEffect gives all of it
// back: a hundred loaded and unloaded in turn leave the heap as they found it. (glibc counts the
// blocks in its per-thread cache as in use, so a block freed and taken again does not show, but a
// hundred blocks never freed do.)
TEST(Loading, UnloadEffectGivesBackEveryByteTheInstanceTook) {
  const ModuleLibrary library(modulePath);
  const ModuleExports& exports = library.exports();
  // One instance first, so that what the first call alone sets up is not counted.
  exports.unloadEffect(exports.loadEffect(&silentHost, 0, 0));
  const std::size_t before = heapBytesInUse();
  for (int i = 0; i < 100; ++i) {
    ZKEffect* const effect = exports.loadEffect(&silentHost, i, 0);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(exports.unloadEffect(effect), 1);
  }
  EXPECT_EQ(heapBytesInUse(), before);
}

TEST(Loading, EachFailureIsAClearErrorNamingThePath) {
  // A name of this run's own: the copies of this suite for each frame variant run side by side in
  // one folder.
  const std::string textFile =
      "hostsim_not_a_library_" + std::to_string(std::random_device{}()) + ".txt";
  std::ofstream(textFile) << "plain text\n";
  struct Case {
    std::string path;
    std::string why;
  };
  const Case cases[] = {
      {"no_such_module.so", "no_such_module.so: no such file"},
      {textFile, textFile + ": not a loadable library"},
      {notAModulePath, notAModulePath + ": not a module: no export LoadEffect"},
      {".", ".: is a directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loadError(c.path).rfind(c.why, 0), 0u) << loadError(c.path);
  }
  std::remove(textFile.c_str());
}

TEST(Loading, SettingsOutsideWhatAHostCanRunAreRefused) {
  const HostSettings refused[] = {{0, 48000, 16}, {256, 0, 16}, {256, 48000, 20}};
  for (const HostSettings& settings : refused) {
    EXPECT_THROW(SubstituteHost(modulePath, settings), HostError);
  }
  EXPECT_THROW(SubstituteHost(ModuleExports{}, HostSettings{}), HostError);
}

}  // namespace
