#include "lv2/refusal_log.h"

#include <lv2/log/log.h>
#include <lv2/log/logger.h>
#include <lv2/urid/urid.h>

#include "lv2/host_features.h"

void logRefusal(const LV2_Feature* const* features, const char* reason) {
  auto* map = static_cast<LV2_URID_Map*>(featureData(features, LV2_URID__map));
  auto* log = static_cast<LV2_Log_Log*>(featureData(features, LV2_LOG__log));
  // A message's type is a URID, which only the host's map can give.
  LV2_Log_Logger logger;
  lv2_log_logger_init(&logger, map, map != nullptr ? log : nullptr);
  lv2_log_error(&logger, "Quorvanel: not instantiated: %s\n", reason);
}
