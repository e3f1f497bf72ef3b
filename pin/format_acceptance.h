// Which pin formats the module takes when the host proposes one.
#pragma once

#include <cstdint>

// Whether a proposal with these format flags is acceptable as it stands.
bool isAcceptablePinFormat(std::int32_t formatFlags);
