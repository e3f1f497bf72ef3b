// The range that quorvanel.ttl declares for a number control, by the port's index.
#pragma once

#include <cstdint>

struct PortRange {
  std::uint32_t port;
  double minimum;
  double maximum;
};
