#include "tool/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tool/interruption.h"
#include "tool/tool_error.h"

namespace {

std::string systemError() {
  return std::strerror(errno);
}

// The permissions a newly created file gets: 0666 less the umask.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// The path with symlinks followed until it names something else or nothing (a dangling link
// names the file it would create).
std::string followLinks(const std::string& path) {
  std::filesystem::path current(path);
  for (int depth = 0; depth < 40; ++depth) {
    struct stat status {};
    if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return current.string();
    }
    std::vector<char> link(PATH_MAX + 1);
    const ssize_t length = readlink(current.c_str(), link.data(), link.size() - 1);
    if (length < 0) {
      throw ToolError(path + ": cannot follow the link: " + systemError());
    }
    const std::filesystem::path next(std::string(link.data(), std::size_t(length)));
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  throw ToolError(path + ": cannot follow the link: too many levels of symbolic links");
}

// The longest file name the folder takes.
std::size_t nameLimit(const std::filesystem::path& folder) {
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? std::size_t(limit) : NAME_MAX;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path), target_(followLinks(path)) {
  struct stat status {};
  if (stat(target_.c_str(), &status) != 0) {
    if (errno != ENOENT) {
      throw ToolError(path + ": cannot write: " + systemError());
    }
    openTemporary();
    if (fchmod(descriptor_, newFileMode()) != 0) {
      throw ToolError(path + ": cannot write: " + systemError());
    }
    return;
  }
  if (S_ISDIR(status.st_mode)) {
    throw ToolError(path + ": is a directory");
  }
  if (!S_ISREG(status.st_mode)) {
    // A FIFO or a device takes the data as it comes; replacing it would lose what it is.
    descriptor_ = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0) {
      throw ToolError(path + ": cannot write: " + systemError());
    }
    direct_ = true;
    return;
  }
  if (access(target_.c_str(), W_OK) != 0) {
    throw ToolError(path + ": cannot write: " + systemError());
  }
  existed_ = true;
  linked_ = status.st_nlink > 1;
  openTemporary();
  // The replaced file's owner where allowed (the group alone otherwise), then its mode, which a
  // change of owner may have cleared set-id bits of.
  if (fchown(descriptor_, status.st_uid, status.st_gid) != 0) {
    [[maybe_unused]] const int ignored = fchown(descriptor_, uid_t(-1), status.st_gid);
  }
  if (fchmod(descriptor_, status.st_mode & 07777) != 0) {
    throw ToolError(path + ": cannot write: " + systemError());
  }
}

void OutputFile::openTemporary() {
  const std::filesystem::path target(target_);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // "." + name + ".XXXXXX", the name shortened where that would pass the folder's limit.
  const std::string suffix = ".XXXXXX";
  std::string name = target.filename().string();
  const std::size_t room = nameLimit(folder) - suffix.size() - 1;
  if (name.size() > room) {
    name.resize(room);
  }
  std::string pattern = (folder / ("." + name + suffix)).string();
  const SignalsHeld held;
  descriptor_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor_ < 0) {
    throw ToolError(path_ + ": cannot write: " + systemError());
  }
  temporary_ = pattern;
  registerTemporary(temporary_);
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) {
    close(descriptor_);
  }
  if (!temporary_.empty() && !committed_) {
    const SignalsHeld held;
    unlink(temporary_.c_str());
    forgetTemporary();
  }
}

bool OutputFile::seekable() const {
  return lseek(descriptor_, 0, SEEK_CUR) >= 0;
}

int OutputFile::release() {
  const int released = descriptor_;
  descriptor_ = -1;
  return released;
}

void OutputFile::commit() {
  if (descriptor_ >= 0) {
    const int closed = close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
      throw ToolError(path_ + ": cannot write: " + systemError());
    }
  }
  if (direct_) {
    committed_ = true;
    return;
  }
  if (linked_) {
    copyIntoTarget();
    return;
  }
  const SignalsHeld held;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    throw ToolError(path_ + ": cannot write: " + systemError());
  }
  committed_ = true;
  forgetTemporary();
}

// A file with other hard links keeps its inode: the complete temporary is copied into it.
void OutputFile::copyIntoTarget() {
  const int from = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  const int to = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  bool copied = from >= 0 && to >= 0;
  struct stat status {};
  copied = copied && fstat(from, &status) == 0;
  off_t offset = 0;
  while (copied && offset < status.st_size) {
    const ssize_t sent = sendfile(to, from, &offset, std::size_t(status.st_size - offset));
    copied = sent > 0;
  }
  const std::string why = copied ? std::string() : systemError();
  if (from >= 0) {
    close(from);
  }
  if (to >= 0 && close(to) != 0 && copied) {
    throw ToolError(path_ + ": cannot write: " + systemError());
  }
  if (!copied) {
    throw ToolError(path_ + ": cannot write: " + why);
  }
}
