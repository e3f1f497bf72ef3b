// Loading errors name the path and what is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "hostsim/substitute_host.h"
#include "tests/hostsim/module_path.h"

namespace {

std::string loadError(const std::string& path) {
  try {
    const SubstituteHost host(path, HostSettings{});
  } catch (const HostError& error) {
    return error.what();
  }
  return "loaded";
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
