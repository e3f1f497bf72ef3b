// The module's three exports: module/exports.cpp defines them, and what is linked with the module
// (its tests, the benchmarks, the LV2 adapter) calls them by these declarations.
#pragma once

#include <cstdint>

#include "host/callback.h"
#include "host/default_props.h"
#include "host/zk_effect.h"

ZK_EXPORT ZKEffect* ZK_STDCALL LoadEffect(HostCallback callback, std::int32_t hostContext,
                                          std::int32_t hostParam);
ZK_EXPORT std::int32_t ZK_STDCALL UnLoadEffect(ZKEffect* effect);
ZK_EXPORT void ZK_STDCALL ZKQAVSDefProps(char* name, std::int32_t* code, DefaultProps* props);
