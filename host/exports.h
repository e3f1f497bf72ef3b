// The module's three exports, as a host that is linked with the module calls them.
#pragma once

#include <cstdint>

#include "host/callback.h"
#include "host/default_props.h"
#include "host/zk_effect.h"

ZK_EXPORT ZKEffect* ZK_STDCALL LoadEffect(HostCallback callback, std::int32_t hostContext,
                                          std::int32_t hostParam);
ZK_EXPORT std::int32_t ZK_STDCALL UnLoadEffect(ZKEffect* effect);
ZK_EXPORT void ZK_STDCALL ZKQAVSDefProps(char* name, std::int32_t* code, DefaultProps* props);
