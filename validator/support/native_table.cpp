/*
 * Reads the command line, stores and reloads a table as raw bytes, and picks the exit status when
 * there is no table to compare with. The file has no header or length, so checking its size is
 * left to the caller.
 */
#include "validator/support/native_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

namespace validator {

namespace {

// The exit status that ctest counts as a skipped test.
constexpr int SKIPPED = 77;

}  // namespace

std::optional<TableMode> tableMode(int argc, char** argv, const char* program) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    return TableMode::write;
  }
  if (argc == 3 && std::strcmp(argv[1], "--compare") == 0) {
    return TableMode::compare;
  }
  std::cerr << "usage: " << program << " --write FILE | --compare FILE\n";
  return std::nullopt;
}

bool writeTable(const char* program, const std::string& path, const void* bytes, std::size_t size) {
  // The bytes go to a neighbouring file first, so an interrupted write leaves no short table under
  // path.
  const std::string partial = path + ".partial";
  std::ofstream out(partial, std::ios::binary);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a failure that shows only then is still seen by the test below;
  // Windows also needs the file closed before it is renamed.
  out.close();
  if (!out || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::cerr << program << ": " << path << ": cannot write\n";
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> readTable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  // An empty file gives an empty vector, which is distinct from the nullopt of an unreadable one.
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
}

int missingNativeTable(const char* program, const std::string& path, const char* what,
                       const char* writer) {
  // Only the variable's presence counts: setting it to 0 still makes a missing table a failure.
  const bool required = std::getenv("QUORVANEL_REQUIRE_NATIVE_RENDER") != nullptr;
  std::cerr << program << ": " << path << ": no native " << what
            << (required ? "" : ", comparison skipped")
            << "; write it with: cmake --preset native && cmake --build --preset native && "
               "ctest --preset native -R "
            << writer << "\n";
  return required ? 1 : SKIPPED;
}

}  // namespace validator
