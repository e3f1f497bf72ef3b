// The common test fixture: a recording host with one instance created through LoadEffect, the
// construction calls already cleared from the host's log.
#pragma once

#include <gtest/gtest.h>

#include "module/plugin.h"
#include "tests/support/recording_host.h"

class LoadedInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = host.load();
    host.calls.clear();
  }

  RecordingHost host;
  PlugIn* effect = nullptr;
};
