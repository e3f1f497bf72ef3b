#include <gtest/gtest.h>

#include <cstdint>

#include "tests/abi/raw_module.h"
#include "tests/support/heap_census.h"

namespace {

// Answers the construction questions and logs nothing, so that the test's side holds no memory.
extern "C" std::int32_t __attribute__((stdcall))
quietHost(std::uint32_t, std::int32_t code, std::int32_t p1, std::uint32_t) {
  if (code == 11) {
    return p1 == 0 ? 256 : 48000;
  }
  return code == 17 ? 2 : 0;
}

struct ProcessState {
  DWORD lowestFreeTlsIndex;
  std::size_t busyHeapBytes;
  std::size_t busyHeapBlocks;
};

bool operator==(const ProcessState& a, const ProcessState& b) {
  return a.lowestFreeTlsIndex == b.lowestFreeTlsIndex && a.busyHeapBytes == b.busyHeapBytes &&
         a.busyHeapBlocks == b.busyHeapBlocks;
}

std::ostream& operator<<(std::ostream& out, const ProcessState& state) {
  return out << "lowest free TLS index " << state.lowestFreeTlsIndex << ", " << state.busyHeapBytes
             << " heap bytes in " << state.busyHeapBlocks << " blocks";
}

// What the process holds: TlsAlloc gives the lowest free index, so any index still held after the
// DLL is gone moves it; and the busy blocks of every heap of the process.
ProcessState processState() {
  const DWORD lowestFree = TlsAlloc();
  TlsFree(lowestFree);
  const HeapCensus heap = busyHeapBlocks();
  return {lowestFree, heap.bytes, heap.blocks};
}

const void* exported(HMODULE library, const char* name) {
  return reinterpret_cast<const void*>(GetProcAddress(library, name));
}

// Loads the DLL by name and frees it; in between, with instances, creates two, has them declare
// their properties and process a block of sine and of noise, and unloads them.
void loadAndFree(bool withInstances) {
  const HMODULE library = LoadLibraryA("quorvanel.dll");
  ASSERT_NE(library, nullptr);
  if (withInstances) {
    const void* loadEffect = exported(library, "LoadEffect");
    const void* unloadEffect = exported(library, "UnLoadEffect");
    ASSERT_NE(loadEffect, nullptr);
    ASSERT_NE(unloadEffect, nullptr);
    const std::uint32_t callback = address(reinterpret_cast<const void*>(&quietHost));
    double area[64] = {};
    std::uint32_t pin[15] = {address(area), iface::PIN_F64_BLOCK, 0, 64};
    const std::uint32_t outputs[1] = {address(pin)};
    std::int32_t noise = iface::SRC_NOISE;
    for (int i = 0; i < 2; ++i) {
      const std::uint32_t instance = callStdcall(loadEffect, {callback, 0u, 0u}).eax;
      ASSERT_NE(instance, 0u);
      callStdcall(slotFunction(instance, iface::SLOT_DECLARE_PROPERTIES), {instance});
      callStdcall(slotFunction(instance, iface::SLOT_PROCESS),
                  {instance, 0u, address(outputs), 0u});
      callStdcall(slotFunction(instance, iface::SLOT_SET_PROPERTY),
                  {instance, iface::PROP_SOURCE, address(&noise), 0u});
      callStdcall(slotFunction(instance, iface::SLOT_PROCESS),
                  {instance, 0u, address(outputs), 0u});
      callStdcall(unloadEffect, {instance});
    }
  }
  ASSERT_TRUE(FreeLibrary(library));
  ASSERT_EQ(GetModuleHandleA("quorvanel.dll"), nullptr);
}

// A host that rescans its module folder loads and frees every DLL: nothing may stay behind.
TEST(Attach, LoadingAndFreeingAHundredTimesHoldsNoTlsIndexAndNoHeapMemory) {
  for (const bool withInstances : {false, true}) {
    SCOPED_TRACE(withInstances ? "with instances" : "without instances");
    loadAndFree(withInstances);  // the system's first-use work, once per process
    const ProcessState before = processState();
    for (int i = 0; i < 100; ++i) {
      loadAndFree(withInstances);
    }
    EXPECT_EQ(processState(), before);
  }
}

}  // namespace
