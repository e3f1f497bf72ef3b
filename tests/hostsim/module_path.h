// Where the hostsim tests find the built module: its full path natively, its file name beside the
// test under Wine.
#pragma once

#include <string>

#include "tests/support/test_module.h"

inline const std::string modulePath = testModulePath(QUORVANEL_LIBRARY_PATH);
inline const std::string notAModulePath = HOSTSIM_NOT_A_MODULE_PATH;
