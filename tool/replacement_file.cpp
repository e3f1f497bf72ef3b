/*
 * Creates a uniquely named hidden file in the target's folder and lends out its descriptor for
 * writing. commit() closes it if still held, then renames it over the target; without a successful
 * commit the destructor removes it.
 */
#include "tool/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tool/tool_error.h"

namespace {

std::string systemError() {
  return std::strerror(errno);
}

// The permissions a newly created file gets: 0666 less the umask.
mode_t newFileMode() {
  // umask can be read only by setting it, so the old mask is put back at once. A mask of 022 gives
  // 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target) : target_(target) {
  const std::filesystem::path path(target);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    throw ToolError(target + ": is a directory");
  }
  // The same folder keeps the rename within one file system, which rename requires.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  descriptor_ = mkstemp(name.data());
  if (descriptor_ < 0) {
    throw ToolError(target + ": cannot write: " + systemError());
  }
  temporary_ = name.data();
  // mkstemp creates the file for its owner alone (0600).
  fchmod(descriptor_, newFileMode());
}

ReplacementFile::~ReplacementFile() {
  if (descriptor_ >= 0) {
    close(descriptor_);
  }
  if (!committed_) {
    unlink(temporary_.c_str());
  }
}

int ReplacementFile::release() {
  const int released = descriptor_;
  descriptor_ = -1;
  return released;
}

void ReplacementFile::commit() {
  if (descriptor_ >= 0) {
    const int closed = close(descriptor_);
    // Cleared before the throw, so the destructor does not close it again.
    descriptor_ = -1;
    if (closed != 0) {
      throw ToolError(target_ + ": cannot write: " + systemError());
    }
  }
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    throw ToolError(target_ + ": cannot write: " + systemError());
  }
  committed_ = true;
}
