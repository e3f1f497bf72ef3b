#include "tool/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tool/descriptor.h"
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
  const std::filesystem::path target(target_);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  struct stat status {};
  if (stat(target_.c_str(), &status) != 0) {
    if (errno != ENOENT || !openTemporary(folder)) {
      throw ToolError(path + ": cannot write: " + systemError());
    }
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
  inPlace_ = status.st_nlink > 1;
  if (!openTemporary(folder)) {
    // A writable file in a folder that takes no new file is written in place, as sox does.
    if ((errno != EACCES && errno != EPERM) ||
        !openTemporary(std::filesystem::temp_directory_path().string())) {
      throw ToolError(path + ": cannot write: " + systemError());
    }
    inPlace_ = true;
  }
  if (inPlace_) {
    return;  // the target keeps its own mode and owner
  }
  // The replaced file's owner where allowed (the group alone otherwise), then its mode, which a
  // change of owner may have cleared set-id bits of.
  if (fchown(descriptor_, status.st_uid, status.st_gid) != 0) {
    [[maybe_unused]] const int ignored = fchown(descriptor_, uid_t(-1), status.st_gid);
  }
  if (fchmod(descriptor_, status.st_mode & 07777) != 0) {
    throw ToolError(path + ": cannot write: " + systemError());
  }
}

bool OutputFile::openTemporary(const std::string& folder) {
  // "." + name + ".XXXXXX", the name shortened where that would pass the folder's limit.
  const std::string suffix = ".XXXXXX";
  std::string name = std::filesystem::path(target_).filename().string();
  const std::size_t room = nameLimit(folder) - suffix.size() - 1;
  if (name.size() > room) {
    name.resize(room);
  }
  std::string pattern = (std::filesystem::path(folder) / ("." + name + suffix)).string();
  const SignalsHeld held;
  descriptor_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor_ < 0) {
    return false;
  }
  temporary_ = pattern;
  registerTemporary(temporary_);
  return true;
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

void OutputFile::commit() {
  // On the disk before it takes the name: after a power loss the name holds the old file or
  // the whole new one, never an empty one.
  if (!direct_ && fsync(descriptor_) != 0) {
    throw ToolError(path_ + ": cannot write: " + systemError());
  }
  const int closed = close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) {
    throw ToolError(path_ + ": cannot write: " + systemError());
  }
  if (direct_) {
    committed_ = true;
  } else if (inPlace_) {
    copyIntoTarget();  // the temporary goes with the object
  } else {
    renameOverTarget();
  }
}

void OutputFile::renameOverTarget() {
  {
    const SignalsHeld held;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      throw ToolError(path_ + ": cannot write: " + systemError());
    }
    committed_ = true;
    forgetTemporary();
  }
  // The new name itself on the disk: the folder flushed after the rename.
  const std::filesystem::path target(target_);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool flushed = directory >= 0 && (fsync(directory) == 0 || errno == EINVAL);
  const std::string why = flushed ? std::string() : systemError();
  if (directory >= 0) {
    close(directory);
  }
  if (!flushed) {
    throw ToolError(path_ + ": cannot write: " + why);
  }
}

// The complete temporary copied into the target, which keeps its inode and every name it has.
// Every step that can fail for want of room comes before the first byte is overwritten, and no
// catchable signal can stop the copy half way: both names hold the old file or the new one.
void OutputFile::copyIntoTarget() {
  const auto fail = [this](int why) {
    throw ToolError(path_ + ": cannot write: " + std::strerror(why));
  };
  const Descriptor from(open(temporary_.c_str(), O_RDONLY | O_CLOEXEC));
  const Descriptor to(open(target_.c_str(), O_WRONLY | O_CLOEXEC));
  if (from.get() < 0 || to.get() < 0) {
    fail(errno);
  }
  // Another render into the same file waits for this one to finish.
  while (flock(to.get(), LOCK_EX) != 0) {
    if (errno != EINTR) {
      fail(errno);
    }
  }
  struct stat source {};
  struct stat old {};
  if (fstat(from.get(), &source) != 0 || fstat(to.get(), &old) != 0) {
    fail(errno);
  }
  // The room for the new content reserved: a full disk is seen here, with the old file whole.
  const int reserved = posix_fallocate(to.get(), 0, source.st_size);
  if (reserved != 0) {
    struct stat grown {};
    if (fstat(to.get(), &grown) == 0 && grown.st_size != old.st_size) {
      [[maybe_unused]] const int ignored = ftruncate(to.get(), old.st_size);
    }
    fail(reserved);
  }
  const SignalsHeld held;
  off_t offset = 0;
  while (offset < source.st_size) {
    const ssize_t sent =
        sendfile(to.get(), from.get(), &offset, std::size_t(source.st_size - offset));
    if (sent <= 0) {
      fail(sent < 0 ? errno : EIO);
    }
  }
  if (ftruncate(to.get(), source.st_size) != 0 || fsync(to.get()) != 0) {
    fail(errno);
  }
}
