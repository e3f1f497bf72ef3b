// A table that the native build's tests write and the cross builds' (Win32, AArch64) compare with,
// bit for bit:
//
//   PROGRAM --write FILE      writes this build's table to FILE
//   PROGRAM --compare FILE    makes the table again and compares it with FILE
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace validator {

enum class TableMode { write, compare };

// The mode of PROGRAM's command line; none, with the usage said on standard error, otherwise.
std::optional<TableMode> tableMode(int argc, char** argv, const char* program);

// Writes the bytes beside path and renames them there when complete; false, said on standard
// error, when that fails.
bool writeTable(const char* program, const std::string& path, const void* bytes, std::size_t size);

// The bytes of path; none where it cannot be read.
std::optional<std::vector<std::uint8_t>> readTable(const std::string& path);

// For a native table that is missing: says so and what to run (the native test `writer`), and
// returns the exit status: 77, which ctest counts as skipped, or 1 where
// QUORVANEL_REQUIRE_NATIVE_RENDER is set, as the test command sets it.
int missingNativeTable(const char* program, const std::string& path, const char* what,
                       const char* writer);

}  // namespace validator
