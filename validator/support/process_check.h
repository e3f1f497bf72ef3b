// One process call checked against the frame's rules: the area marked and guarded before, the
// expected bytes computed in the test, no allocation and no callback during the call.
#pragma once

#include <cstdint>
#include <string>

#include "validator/support/driven_instance.h"
#include "validator/support/sample_area.h"

namespace validator {

struct CheckedCall {
  std::string failure;  // empty when the call did what the rules say
  ExpectedCall expected;
};

// Runs process on a pin with these flags and this count whose area is laid out in `area`, with
// the calling thread's generator at `noise`; moves the instance's tracked counter and `noise` on
// as the rules say.
CheckedCall processChecked(DrivenInstance& instance, SampleArea& area, std::int32_t flags,
                           std::int32_t sampleCount, std::uint32_t& noise);

}  // namespace validator
