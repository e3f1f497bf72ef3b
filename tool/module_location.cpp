#include "tool/module_location.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

// <elf.h> before glibc 2.36 (the release builds' older root) lacks LoongArch's number.
#ifndef EM_LOONGARCH
#define EM_LOONGARCH 258
#endif

#include "tool/descriptor.h"
#include "tool/tool_error.h"

namespace {

// The headers of the tool's own class (ELF32 in a 32-bit build), which a library it loads must
// share: the class is checked before any other field is read.
using ElfHeader = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// What an ELF file says it is built for: its first bytes, alike in every class.
struct ElfTarget {
  unsigned char elfClass;  // ELFCLASS32 or ELFCLASS64
  unsigned char data;      // ELFDATA2LSB or ELFDATA2MSB
  std::uint16_t type;      // ET_*
  std::uint16_t machine;   // EM_*
};

// A 16-bit field in the file's byte order.
std::uint16_t field16(const unsigned char* bytes, unsigned char data) {
  return data == ELFDATA2MSB ? std::uint16_t(bytes[0] << 8 | bytes[1])
                             : std::uint16_t(bytes[1] << 8 | bytes[0]);
}

ElfTarget targetOf(const unsigned char* header) {
  const unsigned char data = header[EI_DATA];
  return {header[EI_CLASS], data, field16(header + EI_NIDENT, data),
          field16(header + EI_NIDENT + 2, data)};
}

// The tool's own: the ELF header of the running program, as mapped by its first loadable
// segment (the one at file offset 0), which is what a library loaded into it must match.
ElfTarget ownTarget() {
  static const ElfTarget own = [] {
    const unsigned char* header = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
          for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[i];
            if (segment.p_type == PT_LOAD && segment.p_offset == 0) {
              *static_cast<const unsigned char**>(found) =
                  reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
              break;
            }
          }
          return 1;  // the program itself is the first object
        },
        &header);
    return header != nullptr ? targetOf(header)
                             : ElfTarget{ELFCLASS64, ELFDATA2LSB, ET_EXEC, EM_X86_64};
  }();
  return own;
}

std::string machineName(std::uint16_t machine) {
  switch (machine) {
    case EM_386:
      return "x86 (i386)";
    case EM_X86_64:
      return "x86-64";
    case EM_ARM:
      return "ARM";
    case EM_AARCH64:
      return "AArch64";
    case EM_RISCV:
      return "RISC-V";
    case EM_PPC:
      return "PowerPC";
    case EM_PPC64:
      return "PowerPC64";
    case EM_S390:
      return "S/390";
    case EM_MIPS:
      return "MIPS";
    case EM_SPARCV9:
      return "SPARC V9";
    case EM_LOONGARCH:
      return "LoongArch";
    default:
      return "machine " + std::to_string(machine);
  }
}

std::string typeName(std::uint16_t type) {
  switch (type) {
    case ET_DYN:
      return "shared object";
    case ET_EXEC:
      return "executable";
    case ET_REL:
      return "relocatable object";
    case ET_CORE:
      return "core file";
    default:
      return "file of type " + std::to_string(type);
  }
}

// "a 64-bit ELF shared object for AArch64", its byte order named where it is not the tool's.
std::string described(const ElfTarget& target, const ElfTarget& own) {
  const std::string bits = target.elfClass == ELFCLASS32   ? "32-bit"
                           : target.elfClass == ELFCLASS64 ? "64-bit"
                                                           : "unknown-class";
  const std::string order = target.data == own.data      ? ""
                            : target.data == ELFDATA2MSB ? " big-endian"
                                                         : " little-endian";
  return "a " + bits + order + " ELF " + typeName(target.type) + " for " +
         machineName(target.machine);
}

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
                  "; keep bin/ and lib/ side by side, as the archive and cmake --install lay them "
                  "out, or give --module PATH");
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
  const ElfTarget target = targetOf(reinterpret_cast<const unsigned char*>(&header));
  const ElfTarget own = ownTarget();
  if (target.elfClass != own.elfClass || target.data != own.data || target.machine != own.machine ||
      target.type != ET_DYN) {
    const ElfTarget wanted{own.elfClass, own.data, ET_DYN, own.machine};
    throw ToolError(path + ": not a loadable library: " + described(target, own) + ", not " +
                    described(wanted, own));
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
