// The host's own address carried through the two words that LoadEffect stores in the instance's
// base part, so that the callback finds its host without a global: the low 32 bits in hostContext,
// the high 32 bits in hostParam (0 where a pointer has 32 bits).
#pragma once

#include <cstdint>

struct HostContextWords {
  std::int32_t context;
  std::int32_t param;
};

inline HostContextWords splitHostAddress(const void* host) {
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(host));
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(address & 0xFFFFFFFFu)),
          static_cast<std::int32_t>(static_cast<std::uint32_t>(address >> 32))};
}

inline void* joinHostAddress(std::int32_t context, std::int32_t param) {
  const std::uint64_t address = std::uint64_t{static_cast<std::uint32_t>(context)} |
                                (std::uint64_t{static_cast<std::uint32_t>(param)} << 32);
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}
