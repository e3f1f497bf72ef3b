#include "tool/module_location.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tool/descriptor.h"
#include "tool/tool_error.h"

namespace {

using ElfHeader = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
constexpr unsigned char ELF_CLASS = ELFCLASS64;

std::string fileKind(mode_t mode) {
  if (S_ISDIR(mode)) {
    return "a directory";
  }
  if (S_ISFIFO(mode)) {
    return "a FIFO";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "a device";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  return "not a regular file";
}

// Reads exactly `size` bytes at `offset`, or reports that the file is too short.
bool readAt(int descriptor, void* into, std::size_t size, off_t offset) {
  return pread(descriptor, into, size, offset) == static_cast<ssize_t>(size);
}

}  // namespace

std::string defaultModulePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path folder = error ? std::filesystem::path(".") : self.parent_path();
  const std::filesystem::path beside = folder / "libquorvanel.so";
  const std::filesystem::path installed = folder.parent_path() / "lib" / "libquorvanel.so";
  if (std::filesystem::exists(beside, error)) {
    return beside.string();
  }
  if (std::filesystem::exists(installed, error)) {
    return installed.string();
  }
  throw ToolError("libquorvanel.so: the module is neither beside the tool nor in " +
                  installed.parent_path().string() +
                  "; install both with cmake --install, or give --module PATH");
}

void checkModuleFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    throw ToolError(
        path + (errno == ENOENT ? ": no such file" : ": " + std::string(std::strerror(errno))));
  }
  if (!S_ISREG(status.st_mode)) {
    throw ToolError(path + ": is " + fileKind(status.st_mode) + ", not a module");
  }
  // Non-blocking, in case it became a FIFO since.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    throw ToolError(path + ": cannot read: " + std::strerror(errno));
  }
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    throw ToolError(path + ": is not a regular file, not a module");
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  ElfHeader header{};
  if (!readAt(file.get(), &header, sizeof header, 0) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    throw ToolError(path + ": not a loadable library: no ELF header");
  }
  if (header.e_ident[EI_CLASS] != ELF_CLASS || header.e_type != ET_DYN) {
    throw ToolError(path + ": not a loadable library: not a 64-bit ELF shared object");
  }
  if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0) {
    throw ToolError(path + ": not a loadable library: no program headers");
  }
  std::vector<ProgramHeader> segments(header.e_phnum);
  if (!readAt(file.get(), segments.data(), segments.size() * sizeof(ProgramHeader),
              static_cast<off_t>(header.e_phoff))) {
    throw ToolError(path + ": not a loadable library: truncated within its program headers (" +
                    std::to_string(size) + " bytes)");
  }
  for (const ProgramHeader& segment : segments) {
    if (segment.p_type == PT_LOAD &&
        (segment.p_offset > size || segment.p_filesz > size - segment.p_offset)) {
      throw ToolError(path +
                      ": not a loadable library: truncated: a loadable segment ends at byte " +
                      std::to_string(segment.p_offset + segment.p_filesz) + " of a " +
                      std::to_string(size) + "-byte file");
    }
  }
}

void checkNotModule(const std::string& output, const std::string& modulePath) {
  struct stat written {};
  struct stat loaded {};
  if (stat(output.c_str(), &written) == 0 && stat(modulePath.c_str(), &loaded) == 0 &&
      written.st_dev == loaded.st_dev && written.st_ino == loaded.st_ino) {
    throw ToolError(output + ": is the module file being run (loaded from " + modulePath +
                    "); write another file");
  }
}
