// Why instantiate() returned null, told to the host: through its log:log when it offers one with
// the urid:map that names the message's type (log:Error), else on standard error, as LV2's logger
// does for a host without a log.
#pragma once

#include <lv2/core/lv2.h>

// [host thread] (LV2 instantiation class).
void logRefusal(const LV2_Feature* const* features, const char* reason);
