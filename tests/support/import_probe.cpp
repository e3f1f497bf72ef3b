#include "tests/support/import_probe.h"

#include <tlhelp32.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <stdexcept>

namespace {

std::atomic<bool> armed{false};
std::atomic<long> allocationCount{0};
std::atomic<long> lockCount{0};

enum class Counter { allocation, lock };

void count(Counter counter) {
  if (armed.load()) {
    (counter == Counter::allocation ? allocationCount : lockCount).fetch_add(1);
  }
}

constexpr std::size_t kTargetCount = 22;
std::array<const void*, kTargetCount> originals{};

// A stand-in for the function of target Slot: counts the call, then makes it.
template <std::size_t Slot, Counter Kind, typename Result, typename... Arguments>
Result __attribute__((stdcall)) countedStdcall(Arguments... arguments) {
  count(Kind);
  using Function = Result(__attribute__((stdcall))*)(Arguments...);
  // Calls the saved address directly, since an import entry may already lead back here and recurse
  // without end.
  return reinterpret_cast<Function>(originals[Slot])(arguments...);
}

template <std::size_t Slot, Counter Kind, typename Result, typename... Arguments>
Result __attribute__((cdecl)) countedCdecl(Arguments... arguments) {
  count(Kind);
  using Function = Result(__attribute__((cdecl))*)(Arguments...);
  return reinterpret_cast<Function>(originals[Slot])(arguments...);
}

struct Target {
  const char* library;
  const char* name;
  const void* standIn;
};

template <auto Function>
const void* standIn() {
  return reinterpret_cast<const void*>(Function);
}

constexpr Counter A = Counter::allocation;
constexpr Counter L = Counter::lock;
using Heap = HANDLE;
using Section = void*;

const Target targets[kTargetCount] = {
    {"ntdll.dll", "RtlAllocateHeap", standIn<&countedStdcall<0, A, void*, Heap, ULONG, SIZE_T>>()},
    {"ntdll.dll", "RtlReAllocateHeap",
     standIn<&countedStdcall<1, A, void*, Heap, ULONG, void*, SIZE_T>>()},
    {"kernel32.dll", "HeapAlloc", standIn<&countedStdcall<2, A, void*, Heap, DWORD, SIZE_T>>()},
    {"kernel32.dll", "HeapReAlloc",
     standIn<&countedStdcall<3, A, void*, Heap, DWORD, void*, SIZE_T>>()},
    {"kernel32.dll", "LocalAlloc", standIn<&countedStdcall<4, A, HLOCAL, UINT, SIZE_T>>()},
    {"kernel32.dll", "GlobalAlloc", standIn<&countedStdcall<5, A, HGLOBAL, UINT, SIZE_T>>()},
    {"kernel32.dll", "VirtualAlloc",
     standIn<&countedStdcall<6, A, void*, void*, SIZE_T, DWORD, DWORD>>()},
    {"msvcrt.dll", "malloc", standIn<&countedCdecl<7, A, void*, std::size_t>>()},
    {"msvcrt.dll", "calloc", standIn<&countedCdecl<8, A, void*, std::size_t, std::size_t>>()},
    {"msvcrt.dll", "realloc", standIn<&countedCdecl<9, A, void*, void*, std::size_t>>()},
    {"ntdll.dll", "RtlEnterCriticalSection", standIn<&countedStdcall<10, L, LONG, Section>>()},
    {"ntdll.dll", "RtlTryEnterCriticalSection", standIn<&countedStdcall<11, L, BOOL, Section>>()},
    {"kernel32.dll", "EnterCriticalSection", standIn<&countedStdcall<12, L, LONG, Section>>()},
    {"kernel32.dll", "TryEnterCriticalSection", standIn<&countedStdcall<13, L, BOOL, Section>>()},
    {"ntdll.dll", "RtlAcquireSRWLockExclusive", standIn<&countedStdcall<14, L, LONG, Section>>()},
    {"ntdll.dll", "RtlAcquireSRWLockShared", standIn<&countedStdcall<15, L, LONG, Section>>()},
    {"ntdll.dll", "RtlTryAcquireSRWLockExclusive",
     standIn<&countedStdcall<16, L, BOOL, Section>>()},
    {"ntdll.dll", "RtlTryAcquireSRWLockShared", standIn<&countedStdcall<17, L, BOOL, Section>>()},
    {"kernel32.dll", "AcquireSRWLockExclusive", standIn<&countedStdcall<18, L, LONG, Section>>()},
    {"kernel32.dll", "AcquireSRWLockShared", standIn<&countedStdcall<19, L, LONG, Section>>()},
    {"kernel32.dll", "TryAcquireSRWLockExclusive",
     standIn<&countedStdcall<20, L, BOOL, Section>>()},
    {"kernel32.dll", "TryAcquireSRWLockShared", standIn<&countedStdcall<21, L, BOOL, Section>>()},
};

// Nothing is cut off by the cast, because the probe works on 32-bit processes, with 32-bit import
// entries and headers.
std::uint32_t address(const void* pointer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// The stand-in for a function address, or 0 when the address is not counted. Names that forward
// to the same function (kernel32's HeapAlloc to ntdll's RtlAllocateHeap) share the first stand-in.
std::uint32_t standInFor(std::uint32_t function) {
  for (std::size_t i = 0; i < kTargetCount; ++i) {
    // A slot is null when its library is not loaded or does not export the name.
    if (originals[i] != nullptr && address(originals[i]) == function) {
      return address(targets[i].standIn);
    }
  }
  return 0;
}

template <typename T>
const T* at(const std::uint8_t* base, std::uint32_t offset) {
  return reinterpret_cast<const T*>(base + offset);
}

void writeEntry(std::uint32_t* entry, std::uint32_t value) {
  DWORD protection = 0;
  if (!VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection)) {
    throw std::runtime_error("VirtualProtect failed on an import table");
  }
  *entry = value;
  // The old protection goes back on; VirtualProtect needs somewhere to write the previous value
  // even here, so the same variable serves.
  VirtualProtect(entry, sizeof *entry, protection, &protection);
}

std::vector<const std::uint8_t*> loadedModules() {
  std::vector<const std::uint8_t*> modules;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("CreateToolhelp32Snapshot failed");
  }
  MODULEENTRY32 module{};
  // Module32First fails unless the structure's size is set beforehand.
  module.dwSize = sizeof module;
  for (BOOL more = Module32First(snapshot, &module); more; more = Module32Next(snapshot, &module)) {
    modules.push_back(module.modBaseAddr);
  }
  CloseHandle(snapshot);
  return modules;
}

}  // namespace

ImportProbe::ImportProbe() {
  for (std::size_t i = 0; i < kTargetCount; ++i) {
    const HMODULE library = GetModuleHandleA(targets[i].library);
    originals[i] = library == nullptr
                       ? nullptr
                       : reinterpret_cast<const void*>(GetProcAddress(library, targets[i].name));
  }
  for (const std::uint8_t* base : loadedModules()) {
    const auto* dos = at<IMAGE_DOS_HEADER>(base, 0);
    const auto* nt = at<IMAGE_NT_HEADERS32>(base, static_cast<std::uint32_t>(dos->e_lfanew));
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A module without imports has address 0 here, which would make its own DOS header be read as
    // descriptors.
    if (imports.VirtualAddress == 0) {
      continue;
    }
    for (const auto* descriptor = at<IMAGE_IMPORT_DESCRIPTOR>(base, imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
      // The loader has filled this table with resolved addresses, so entries are matched by
      // address, not by name, and imports by ordinal are caught too.
      auto* entry = const_cast<std::uint32_t*>(at<std::uint32_t>(base, descriptor->FirstThunk));
      for (; *entry != 0; ++entry) {
        const std::uint32_t replacement = standInFor(*entry);
        if (replacement != 0) {
          // The old value is saved before it is overwritten. Growing the vector may itself
          // allocate through an entry patched earlier, which works because originals is already
          // complete.
          patches_.push_back({entry, *entry});
          writeEntry(entry, replacement);
        }
      }
    }
  }
}

ImportProbe::~ImportProbe() {
  armed = false;
  for (const Patch& patch : patches_) {
    writeEntry(patch.entry, patch.original);
  }
}

void ImportProbe::start() {
  allocationCount = 0;
  lockCount = 0;
  // Arming comes last, so that resetting the counters cannot wipe out a call already counted.
  armed = true;
}

ImportCounts ImportProbe::stop() {
  armed = false;
  return {allocationCount.load(), lockCount.load()};
}
