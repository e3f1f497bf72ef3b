/*
 * Checks the DLL's exports and its instances at the level of registers, stack and raw memory.
 * RawHost supplies the loaded DLL and a callback whose calls end up in the static RawHost::calls.
 * callStdcall and callThiscall hand back eax and the number of bytes the callee took off the
 * stack, which is how the tests tell that arguments are popped as the convention demands. The
 * destructor tests also count busy heap blocks to see whether an instance's memory was given back.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include "tests/abi/raw_module.h"

namespace {

// Heap blocks in use in the C runtime's heap, which the DLL's operator new draws from too.
std::size_t usedHeapBlocks() {
  // A zeroed entry has a null _pentry, which starts the walk at the heap's first block; _heapwalk
  // then advances it from call to call.
  _HEAPINFO entry{};
  std::size_t used = 0;
  while (_heapwalk(&entry) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) {
      ++used;
    }
  }
  return used;
}

TEST(Exports, FoundByTheirPlainNamesOnly) {
  RawHost host;
  // The number after @ in a stdcall decoration is the size of the arguments in bytes: 12 for three
  // 4-byte words, 4 for one.
  for (const char* decorated : {"LoadEffect@12", "_LoadEffect@12", "UnLoadEffect@4",
                                "ZKQAVSDefProps@12", "_ZKQAVSDefProps@12"}) {
    EXPECT_EQ(GetProcAddress(host.library(), decorated), nullptr) << decorated;
  }
}

TEST(Exports, LoadEffectIsStdcallAndAsksTheHostWithTheNewInstance) {
  RawHost host;
  const RawResult loaded = callStdcall(
      host.loadEffect(), {RawHost::callbackAddress(), 0xC0FFEEu, static_cast<std::uint32_t>(-5)});
  EXPECT_EQ(loaded.bytesRemoved, 12u);
  ASSERT_NE(loaded.eax, 0u);
  ASSERT_EQ(RawHost::calls.size(), 3u);
  const std::int32_t expected[3][3] = {
      {iface::CB_GET_STREAM_INFO, iface::STREAM_INFO_BUFFER_LENGTH, iface::STREAM_INFO_OUTPUT},
      {iface::CB_GET_STREAM_INFO, iface::STREAM_INFO_SAMPLE_RATE, iface::STREAM_INFO_OUTPUT},
      {iface::CB_GET_SAMPLE_WIDTH, iface::SAMPLE_WIDTH_OUTPUT, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    // The host is asked while LoadEffect is still running, yet already with the address that it
    // returns afterwards.
    EXPECT_EQ(RawHost::calls[i].instance, loaded.eax);
    EXPECT_EQ(RawHost::calls[i].code, expected[i][0]);
    EXPECT_EQ(RawHost::calls[i].p1, expected[i][1]);
    EXPECT_EQ(RawHost::calls[i].p2, static_cast<std::uint32_t>(expected[i][2]));
  }

  const RawResult unloaded = callStdcall(host.unloadEffect(), {loaded.eax});
  EXPECT_EQ(unloaded.bytesRemoved, 4u);
  EXPECT_EQ(unloaded.eax, 1u);
  // A null instance is accepted: the call gives the same 1 and still pops its one word.
  const RawResult unloadedNull = callStdcall(host.unloadEffect(), {0u});
  EXPECT_EQ(unloadedNull.bytesRemoved, 4u);
  EXPECT_EQ(unloadedNull.eax, 1u);
}

TEST(Exports, BasePartLiesAtTheHostsOffsets) {
  RawHost host;
  const std::uint32_t instance = host.load(0x11223344, -2);
  ASSERT_NE(instance, 0u);

  // The table lies inside the DLL's image.
  const std::uint32_t table = wordAt(instance, 0);
  const std::uint32_t base = address(host.library());
  MEMORY_BASIC_INFORMATION region{};
  // For memory within a mapped image, AllocationBase is the image's base, which is also the
  // HMODULE's value, so equality places the table in this DLL.
  ASSERT_NE(VirtualQuery(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(table)), &region,
                         sizeof region),
            0u);
  EXPECT_EQ(address(region.AllocationBase), base);

  EXPECT_EQ(wordAt(instance, 4), RawHost::callbackAddress());
  EXPECT_EQ(byteAt(instance, 20), 0);
  // The two arguments of load come back at 24 and 36, the negative one as its 32-bit pattern,
  // 0xFFFFFFFE for -2.
  EXPECT_EQ(wordAt(instance, 24), 0x11223344u);
  EXPECT_EQ(wordAt(instance, 28), 0u);
  EXPECT_EQ(wordAt(instance, 32), 0u);
  EXPECT_EQ(wordAt(instance, 36), static_cast<std::uint32_t>(-2));
  EXPECT_EQ(wordAt(instance, 40), 2u);
  host.unload(instance);
}

TEST(Exports, DefaultPropsIsStdcallAndWritesRawBytes) {
  RawHost host;
  std::uint8_t name[16];
  // The fill shows which bytes the call leaves alone: 9 letters and 3 NULs make up the 12
  // compared, and the last 4 must still be 0xA5.
  std::memset(name, 0xA5, sizeof name);
  std::int32_t code = 0;
  std::int32_t record[5] = {-1, -1, -1, -1, -1};

  RawResult result =
      callStdcall(host.defaultProps(), {address(name), address(&code), address(record)});
  EXPECT_EQ(result.bytesRemoved, 12u);
  EXPECT_EQ(std::memcmp(name, "Quorvanel\0\0\0", 12), 0);
  for (std::size_t i = 12; i < sizeof name; ++i) {
    EXPECT_EQ(name[i], 0xA5) << i;
  }
  EXPECT_EQ(code, iface::DEFAULT_PROPS_CODE);
  EXPECT_EQ(record[0], 0);
  EXPECT_EQ(record[1], 1);
  EXPECT_EQ(record[2], -1);
  EXPECT_EQ(record[3], 7);
  EXPECT_EQ(record[4], 1);

  // With a null record the call must still return and pop its three words.
  result = callStdcall(host.defaultProps(), {address(name), address(&code), 0u});
  EXPECT_EQ(result.bytesRemoved, 12u);
}

TEST(Destructor, IsThiscallAndFreesWithBitZero) {
  RawHost host;
  // Counted once RawHost exists, so that the difference covers the instance alone.
  const std::size_t before = usedHeapBlocks();
  const std::uint32_t instance = host.load(0, 0);
  ASSERT_NE(instance, 0u);
  EXPECT_GT(usedHeapBlocks(), before);

  const RawResult destroyed = callThiscall(slotFunction(instance, 0), instance, {1u});
  EXPECT_EQ(destroyed.bytesRemoved, 4u);
  // Compared as a number only, since the block at that address has just been freed.
  EXPECT_EQ(destroyed.eax, instance);
  EXPECT_EQ(usedHeapBlocks(), before);
}

TEST(Destructor, WithoutBitZeroKeepsTheMemoryAndTheBaseFieldsAndSwitchesTheTable) {
  RawHost host;
  const std::uint32_t instance = host.load(0x5A5A5A5A, -9);
  ASSERT_NE(instance, 0u);
  const std::uint32_t plugInTable = wordAt(instance, 0);
  // Counted with the instance alive; the same count after the destructor call shows that no block
  // was given back.
  const std::size_t loaded = usedHeapBlocks();

  // Each base field given a value of its own, none its default, as a host may have changed them:
  // the twelve reserved bytes at 8, the flag byte at 20, the words at 28, 32 and 40.
  std::uint8_t* const bytes =
      reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(instance));
  std::uint8_t reserved[12];
  for (std::uint8_t i = 0; i < 12; ++i) {
    reserved[i] = static_cast<std::uint8_t>(0xC0 + i);
  }
  std::memcpy(bytes + 8, reserved, sizeof reserved);
  bytes[20] = 0xA7;
  const std::uint32_t words[] = {0x1C1C1C1Cu, 0x20202020u, 0x28282828u};
  std::memcpy(bytes + 28, &words[0], 4);
  std::memcpy(bytes + 32, &words[1], 4);
  std::memcpy(bytes + 40, &words[2], 4);

  const RawResult ended = callThiscall(slotFunction(instance, 0), instance, {0u});
  EXPECT_EQ(ended.bytesRemoved, 4u);
  EXPECT_EQ(ended.eax, instance);
  EXPECT_EQ(usedHeapBlocks(), loaded);
  EXPECT_NE(wordAt(instance, 0), plugInTable);
  // The ended object keeps the base part's values, which the base table's slots go on using.
  EXPECT_EQ(wordAt(instance, 4), RawHost::callbackAddress());
  EXPECT_EQ(std::memcmp(bytes + 8, reserved, sizeof reserved), 0);  // neither read nor written
  EXPECT_EQ(byteAt(instance, 20), 0xA7);
  EXPECT_EQ(wordAt(instance, 24), 0x5A5A5A5Au);
  EXPECT_EQ(wordAt(instance, 28), words[0]);
  EXPECT_EQ(wordAt(instance, 32), words[1]);
  EXPECT_EQ(wordAt(instance, 36), static_cast<std::uint32_t>(-9));
  EXPECT_EQ(wordAt(instance, 40), words[2]);

  // The base table's slot 8 forwards code 2 with its words, where the effect's sent 129.
  RawHost::calls.clear();
  callStdcall(slotFunction(instance, iface::SLOT_FORWARD_CODE_2), {instance, 5u, 6u});
  ASSERT_EQ(RawHost::calls.size(), 1u);
  EXPECT_EQ(RawHost::calls[0].code, iface::CB_CODE_2);
  EXPECT_EQ(RawHost::calls[0].p1, 5);
  EXPECT_EQ(RawHost::calls[0].p2, 6u);

  // Looks slot 0 up again, now in the table the object was switched to, and sets bit 0 this time,
  // so that the memory kept above is released.
  callThiscall(slotFunction(instance, 0), instance, {1u});
}

}  // namespace
