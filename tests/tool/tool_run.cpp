/*
 * Runs a program through the shell inside a temporary folder and gives back its status and
 * captured text. The constructor makes a root with a work folder in it; the program runs in the
 * work folder, while its streams are captured in the root. Each run reuses the same two capture
 * files, so runs on one Scratch must not overlap.
 */
#include "tests/tool/tool_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

std::string contents(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream stream(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

}  // namespace

Scratch::Scratch() {
  // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvanel-tool-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  root_ = pattern;
  work_ = root_ / "work";
  std::filesystem::create_directory(work_);
}

Scratch::~Scratch() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::vector<std::string> Scratch::listing() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(work_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

ToolRun Scratch::run(const std::string& arguments, const std::string& output) const {
  return runProgram(QUORVANEL_TOOL_PATH, arguments, output);
}

ToolRun Scratch::runProgram(const std::string& program, const std::string& arguments,
                            const std::string& output) const {
  const std::filesystem::path out =
      output.empty() ? root_ / "stdout" : std::filesystem::path(output);
  const std::filesystem::path err = root_ / "stderr";
  std::filesystem::remove(root_ / "stdout");
  std::ostringstream command;
  // The arguments go in unquoted for the shell to split. The redirections apply after cd, so a
  // relative output lands in the work folder.
  command << "cd '" << work_.string() << "' && '" << program << "' " << arguments << " >'"
          << out.string() << "' 2>'" << err.string() << "' </dev/null";
  const int raw = std::system(command.str().c_str());
  // A death by signal 11 gives 139, whether the shell reports it or dies of it itself.
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return {status, output.empty() ? contents(out) : std::string(), contents(err)};
}

std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
  const std::string bytes = contents(path);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::string readText(const std::filesystem::path& path) {
  return contents(path);
}
