// Runs the built quorvanel as a command in a folder of its own, and reads back what it wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ToolRun {
  int status;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// A fresh folder for one run, with the captured streams kept outside it so that the folder holds
// only what the tool left there.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& work() const { return work_; }
  std::filesystem::path file(const std::string& name) const { return work_ / name; }
  // The file names in the work folder, sorted.
  std::vector<std::string> listing() const;
  // Runs `quorvanel ARGUMENTS` with the work folder as its working directory; standard output
  // goes to `output` when one is named (then `out` is empty).
  ToolRun run(const std::string& arguments, const std::string& output = "") const;
  // The same with another program, such as an installed or copied quorvanel.
  ToolRun runProgram(const std::string& program, const std::string& arguments,
                     const std::string& output = "") const;

 private:
  std::filesystem::path root_;
  std::filesystem::path work_;
};

std::vector<unsigned char> readBytes(const std::filesystem::path& path);
std::string readText(const std::filesystem::path& path);
