#include "tool/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tool/descriptor.h"
#include "tool/interruption.h"
#include "tool/message.h"
#include "tool/tool_error.h"

namespace {

std::string systemError() {
  return std::strerror(errno);
}

std::string folderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path().string() : ".";
}

// Whether the symlink lives in /proc, whose links (/proc/self/fd/1, where /dev/stdout leads)
// designate an open file rather than name a path: open() reaches it, readlink() only describes
// it ("pipe:[1234]", "/old/name (deleted)").
bool designatesOpenFile(const std::filesystem::path& link) {
  struct statfs filesystem {};
  return statfs(folderOf(link).c_str(), &filesystem) == 0 && filesystem.f_type == PROC_SUPER_MAGIC;
}

// The path with symlinks followed until it names something else or nothing (a dangling link
// names the file it would create), or reaches a link of /proc (`designated` then).
std::string followLinks(const std::string& path, bool& designated) {
  std::filesystem::path current(path);
  for (int depth = 0; depth < 40; ++depth) {
    struct stat status {};
    if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return current.string();
    }
    if (designatesOpenFile(current)) {
      designated = true;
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
std::size_t nameLimit(int folder) {
  const long limit = fpathconf(folder, _PC_NAME_MAX);
  return limit > 0 ? std::size_t(limit) : NAME_MAX;
}

// Six letters or digits for a temporary's name, as mkstemp draws them.
std::string randomSuffix() {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6] = {};
  if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
    // Without the kernel's randomness, the clock and the process: a taken name is tried again.
    const auto seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (std::uint64_t(getpid()) << 32);
    for (std::size_t k = 0; k < sizeof bytes; ++k) {
      bytes[k] = static_cast<unsigned char>(seed >> (8 * k));
    }
  }
  std::string suffix;
  for (const unsigned char byte : bytes) {
    suffix += letters[byte % (sizeof letters - 1)];
  }
  return suffix;
}

// Claims the room for `size` bytes in the file, now `old` bytes long, without reading it (the
// target may be write-only). Where the filesystem cannot reserve (ext2 and ext3 files, NFSv3, many
// FUSE filesystems), the part past the old end is written with zeros and flushed, which claims it
// without touching the old content; holes inside the old content stay unclaimed there. Returns 0
// or the error.
int reserve(int file, off_t old, off_t size) {
  if (size == 0 || fallocate(file, 0, 0, size) == 0) {
    return 0;
  }
  if (errno != EOPNOTSUPP && errno != ENOSYS) {
    return errno;
  }
  if (size <= old) {
    return 0;
  }
  const std::vector<char> zeros(std::size_t(1) << 16);
  for (off_t at = old; at < size;) {
    const ssize_t written =
        pwrite(file, zeros.data(), std::size_t(std::min(size - at, off_t(zeros.size()))), at);
    if (written <= 0) {
      return written < 0 ? errno : EIO;
    }
    at += written;
  }
  return fdatasync(file) == 0 ? 0 : errno;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
  bool designated = false;
  target_ = followLinks(path, designated);
  const std::filesystem::path target(target_);
  name_ = target.filename().string();
  struct stat status {};
  const bool exists = stat(target_.c_str(), &status) == 0;
  if (!exists && (errno != ENOENT || designated)) {
    throw ToolError(path + ": cannot write: " + systemError());
  }
  if (exists && S_ISDIR(status.st_mode)) {
    throw ToolError(path + ": is a directory");
  }
  if (exists && (!S_ISREG(status.st_mode) || designated)) {
    // A FIFO or a device takes the data as it comes; replacing it would lose what it is. What a
    // link of /proc designates (standard output's pipe, or its file, even one deleted) is written
    // as it is, as sox does.
    const int truncate = S_ISREG(status.st_mode) ? O_TRUNC : 0;
    descriptor_ = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | truncate);
    if (descriptor_ < 0) {
      throw ToolError(path + ": cannot write: " + systemError());
    }
    direct_ = true;
    return;
  }
  if (exists && access(target_.c_str(), W_OK) != 0) {
    throw ToolError(path + ": cannot write: " + systemError());
  }
  folder_ = open(folderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    throw ToolError(path + ": cannot write: " + systemError());
  }
  if (!exists) {
    // Created as touch creates a file: 0666 less the umask, or as the folder's default ACL says.
    if (!openTemporary(folder_, 0666)) {
      throw ToolError(path + ": cannot write: " + systemError());
    }
    return;
  }
  inPlace_ = status.st_nlink > 1;
  if (!openTemporary(folder_, 0600)) {
    // A writable file in a folder that takes no new file is written in place, as sox does.
    if (errno != EACCES && errno != EPERM) {
      throw ToolError(path + ": cannot write: " + systemError());
    }
    openTemporaryElsewhere();
    inPlace_ = true;
  }
  if (inPlace_) {
    return;  // the target keeps its own mode, owner and attributes
  }
  // The replaced file's owner where allowed (the group alone otherwise), then its mode, which a
  // change of owner may have cleared set-id bits of, then its ACL, whose mask the mode's group
  // bits show.
  if (fchown(descriptor_, status.st_uid, status.st_gid) != 0) {
    [[maybe_unused]] const int ignored = fchown(descriptor_, uid_t(-1), status.st_gid);
  }
  if (fchmod(descriptor_, status.st_mode & 07777) != 0) {
    throw ToolError(path + ": cannot write: " + systemError());
  }
  if (!keepAttributes()) {
    inPlace_ = true;  // what cannot be copied stays on the target's own inode
  }
}

bool OutputFile::openTemporary(int folder, mode_t mode) {
  // "." + name + ".XXXXXX", the name shortened where that would pass the folder's limit.
  std::string name = name_;
  const std::size_t room = nameLimit(folder) - 8;
  if (name.size() > room) {
    name.resize(room);
  }
  const SignalsHeld held;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = "." + name + "." + randomSuffix();
    const int made =
        openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (made >= 0) {
      descriptor_ = made;
      temporary_ = temporary;
      temporaryFolder_ = folder;
      registerTemporary(folder, temporary_);
      return true;
    }
    if (errno != EEXIST) {
      return false;
    }
  }
  return false;
}

void OutputFile::openTemporaryElsewhere() {
  // $TMPDIR when it names a folder, else /tmp, as the C library's temporary files do.
  const char* variable = std::getenv("TMPDIR");
  struct stat status {};
  const bool given = variable != nullptr && *variable != '\0' && stat(variable, &status) == 0 &&
                     S_ISDIR(status.st_mode);
  const std::string folder = given ? variable : "/tmp";
  elsewhere_ = given ? "$TMPDIR (" + folder + ")" : folder;
  const int opened = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (opened < 0) {
    throw ToolError(cannotWrite(systemError()));
  }
  if (!openTemporary(opened, 0600)) {
    const std::string why = systemError();
    close(opened);
    throw ToolError(cannotWrite(why));
  }
}

bool OutputFile::keepAttributes() {
  constexpr char ACCESS_ACL[] = "system.posix_acl_access";
  ssize_t size = listxattr(target_.c_str(), nullptr, 0);
  if (size < 0 && errno != ENOTSUP) {
    return false;
  }
  std::vector<char> names(std::size_t(std::max<ssize_t>(size, 0)));
  if (!names.empty() && (size = listxattr(target_.c_str(), names.data(), names.size())) < 0) {
    return false;
  }
  bool hasAcl = false;
  for (std::size_t at = 0; at < names.size();) {
    const std::string name(names.data() + at);
    at += name.size() + 1;
    // What cp --preserve=mode,xattr keeps: never security.* (a label the system gives), nor
    // trusted.* (root's alone).
    const bool acl = name == ACCESS_ACL;
    if (!acl && name.rfind("user.", 0) != 0) {
      continue;
    }
    hasAcl = hasAcl || acl;
    const ssize_t length = getxattr(target_.c_str(), name.c_str(), nullptr, 0);
    if (length < 0) {
      return false;
    }
    std::vector<char> value(std::size_t(length) + 1);
    const ssize_t got = getxattr(target_.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0 || fsetxattr(descriptor_, name.c_str(), value.data(), std::size_t(got), 0) != 0) {
      return false;
    }
  }
  // None where the replaced file had none, whatever the folder's default ACL gave the temporary.
  return hasAcl || fremovexattr(descriptor_, ACCESS_ACL) == 0 || errno == ENODATA ||
         errno == ENOTSUP;
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) {
    close(descriptor_);
  }
  if (!temporary_.empty() && !committed_) {
    const SignalsHeld held;
    unlinkat(temporaryFolder_, temporary_.c_str(), 0);
    forgetTemporary();
  }
  if (temporaryFolder_ >= 0 && temporaryFolder_ != folder_) {
    close(temporaryFolder_);
  }
  if (folder_ >= 0) {
    close(folder_);
  }
}

bool OutputFile::seekable() const {
  return lseek(descriptor_, 0, SEEK_CUR) >= 0;
}

std::string OutputFile::cannotWrite(const std::string& why) const {
  if (elsewhere_.empty()) {
    return path_ + ": cannot write: " + why;
  }
  return path_ + ": cannot write the new content to " + elsewhere_ +
         " for the rewrite in place: " + why;
}

void OutputFile::commit() {
  // On the disk before it takes the name: after a power loss the name holds the old file or
  // the whole new one, never an empty one.
  if (!direct_ && fsync(descriptor_) != 0) {
    throw ToolError(cannotWrite(systemError()));
  }
  // The content kept open for a copy in place: the temporary may have the replaced file's mode by
  // now, which need not let it be opened again.
  const Descriptor content(direct_ ? -1 : dup(descriptor_));
  if (!direct_ && content.get() < 0) {
    throw ToolError(cannotWrite(systemError()));
  }
  const int closed = close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) {
    throw ToolError(cannotWrite(systemError()));
  }
  if (direct_) {
    committed_ = true;
  } else if (inPlace_) {
    copyIntoTarget(content.get());  // the temporary goes with the object
  } else {
    renameOverTarget(content.get());
  }
}

void OutputFile::renameOverTarget(int content) {
  {
    const SignalsHeld held;
    if (renameat(temporaryFolder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
      const int why = errno;
      // A file that may be written but not replaced (a mount point, another user's file in a
      // sticky folder) gets the careful copy in place instead.
      if (why != EBUSY && why != EPERM && why != EXDEV && why != EACCES) {
        throw ToolError(path_ + ": cannot write: " + std::strerror(why));
      }
      inPlace_ = true;
    } else {
      committed_ = true;
      forgetTemporary();
    }
  }
  if (inPlace_) {
    copyIntoTarget(content);
    return;
  }
  // The new name itself on the disk: the folder flushed after the rename. The render has
  // succeeded by now, so a folder that cannot be flushed (one that may not be read) is only
  // worth a warning.
  const int directory = openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool flushed = directory >= 0 && (fsync(directory) == 0 || errno == EINVAL);
  const std::string why = flushed ? std::string() : systemError();
  if (directory >= 0) {
    close(directory);
  }
  if (!flushed) {
    warn(path_ + ": written, but its folder could not be flushed to the disk: " + why);
  }
}

// The complete temporary copied into the target, which keeps its inode and every name it has.
// Every step that can fail for want of room comes before the first byte is overwritten, and no
// catchable signal can stop the copy half way: both names hold the old file or the new one.
void OutputFile::copyIntoTarget(int from) {
  const auto fail = [this](int why) {
    throw ToolError(path_ + ": cannot write: " + std::strerror(why));
  };
  const Descriptor to(openat(folder_, name_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (to.get() < 0) {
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
  if (fstat(from, &source) != 0 || fstat(to.get(), &old) != 0) {
    fail(errno);
  }
  // A signal from here on waits for the copy's end (or for the old file restored).
  const SignalsHeld held;
  // The room for the new content reserved: a full disk is seen here, with the old file whole.
  const int reserved = reserve(to.get(), old.st_size, source.st_size);
  if (reserved != 0) {
    struct stat grown {};
    if (fstat(to.get(), &grown) == 0 && grown.st_size != old.st_size) {
      [[maybe_unused]] const int ignored = ftruncate(to.get(), old.st_size);
    }
    fail(reserved);
  }
  off_t offset = 0;
  while (offset < source.st_size) {
    const ssize_t sent = sendfile(to.get(), from, &offset, std::size_t(source.st_size - offset));
    if (sent <= 0) {
      fail(sent < 0 ? errno : EIO);
    }
  }
  if (ftruncate(to.get(), source.st_size) != 0 || fsync(to.get()) != 0) {
    fail(errno);
  }
}
