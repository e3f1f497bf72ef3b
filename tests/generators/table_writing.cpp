/*
 * Composes each file's text in full, writes it to a ".partial" neighbour and renames that over the
 * target. Files are handled in order, and the first failure or exception ends the run with those
 * before it already in place.
 */
#include "tests/generators/table_writing.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>

std::string hexDouble(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

namespace {

bool write(const std::string& path, const std::string& text) {
  const std::string partial = path + ".partial";
  std::ofstream out(partial);
  out << text;
  out.close();
  // The close above flushes, so the stream's state covers a late write error too.
  return out && std::rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace

int writeGeneratedFiles(const std::string& program, const std::vector<GeneratedFile>& files) {
  try {
    for (const GeneratedFile& file : files) {
      if (!write(file.path, file.text())) {
        std::cerr << program << ": " << file.path << ": cannot write\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
