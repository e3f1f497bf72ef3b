// The library a test loads: the one the build made, or the test copy that the environment
// variable QUORVANEL_TEST_MODULE names, a copy with one variant of the frame forced
// (cmake/frame_variant_copies.cmake). A copy whose variant this processor lacks refuses to make an
// instance; the test program then ends at once with status 77, which ctest counts as skipped,
// after one line saying so.
#pragma once

#include <string>

// Host thread: loads the copy once to ask it for an instance, where one is named.
std::string testModulePath(const std::string& built);
