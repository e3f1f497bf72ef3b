// Where the hostsim tests find the built module: its full path natively, its file name beside the
// test under Wine.
#pragma once

#include <string>

inline const std::string modulePath = QUORVANEL_LIBRARY_PATH;
inline const std::string notAModulePath = HOSTSIM_NOT_A_MODULE_PATH;
