#include "host/zk_effect.h"

#include <cstdlib>
#include <new>

ZKEffect::ZKEffect(HostCallback callback, std::int32_t context, std::int32_t param)
    : hostCallback(callback),
      baseFlag(0),
      hostContext(context),
      baseWordA(0),
      baseWordB(0),
      hostParam(param),
      baseWordC(2) {}

ZKEffect::ZKEffect(const BaseFields& kept)
    : hostCallback(kept.hostCallback),
      baseFlag(kept.baseFlag),
      hostContext(kept.hostContext),
      baseWordA(kept.baseWordA),
      baseWordB(kept.baseWordB),
      hostParam(kept.hostParam),
      baseWordC(kept.baseWordC) {}

std::int32_t ZKEffect::callHost(std::int32_t code, std::int32_t p1, std::intptr_t p2) {
  return hostCallback(this, code, p1, p2);
}

// [host thread] Both classes are trivially destructible, so ending the instance is building a bare
// ZKEffect in its place, which points the table back at ZKEffect's; the base fields are carried
// over, so that the ended object still holds the values the host gave.
ZKEffect* ZKEffect::destroy(std::uint32_t flags) {
  const BaseFields kept{hostCallback, baseFlag,  hostContext, baseWordA,
                        baseWordB,    hostParam, baseWordC};
  ZKEffect* const ended = ::new (static_cast<void*>(this)) ZKEffect(kept);
  if ((flags & DESTROY_FREE_MEMORY) != 0) {
    std::free(ended);  // the block LoadEffect took from malloc
  }
  return ended;
}

// Default bodies; none keeps state.
// [host thread]
void ZKEffect::getName(char*) {}
// [audio thread] No allocation, no lock, no host callback.
void ZKEffect::reset() {}
// [audio thread] No allocation, no lock, no host callback.
std::int32_t ZKEffect::process(std::int32_t, PinRecord**, std::int32_t) {
  return 1;
}
// [host thread]
void ZKEffect::hook4() {}
// [host thread]
bool ZKEffect::getPinName(std::int32_t, std::int32_t, char*) {
  return false;
}
// [host thread] Returns the host's answer.
std::int32_t ZKEffect::sendCode129() {
  return callHost(CB_CODE_129, 0, 0);
}
// [host thread] Returns the host's answer.
std::int32_t ZKEffect::sendCode130() {
  return callHost(CB_CODE_130, 0, 0);
}
// [host thread] Returns the host's answer.
std::int32_t ZKEffect::forwardCode2(std::int32_t a, std::int32_t b) {
  return callHost(CB_CODE_2, a, b);
}
// [host thread] Returns the host's answer.
std::int32_t ZKEffect::forwardCode3(std::int32_t a, std::int32_t b) {
  return callHost(CB_CODE_3, a, b);
}
// [host thread]
void ZKEffect::setProperty(std::int32_t, void*, std::int32_t) {}
// [host thread]
std::int32_t ZKEffect::getProperty(std::int32_t, void*) {
  return 0;
}
// [host thread]
std::int32_t ZKEffect::getPinInfo(std::int32_t, std::int32_t, PinInfo*) {
  return 0;
}
// [host thread]
std::int32_t ZKEffect::hook13() {
  return 0;
}
// [host thread]
std::int32_t ZKEffect::hook14(std::int32_t) {
  return 0;
}
// [host thread]
std::int32_t ZKEffect::hook15(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t) {
  return 1;
}
// [host thread]
std::int32_t ZKEffect::hook16(std::int32_t, std::int32_t) {
  return 1;
}
// [host thread]
void ZKEffect::hook17() {}
// [host thread]
void ZKEffect::hook18() {}
// [host thread]
void ZKEffect::setSampleRate(std::int32_t, std::int32_t) {}
// [host thread]
void ZKEffect::setBufferLength(std::int32_t, std::int32_t) {}
// [host thread]
void ZKEffect::hook21(std::int32_t, std::int32_t, std::int32_t) {}
// [host thread]
std::int32_t ZKEffect::requestPinType(std::int32_t, std::int32_t, PinRecord*) {
  return 0;
}
// [host thread]
std::int32_t ZKEffect::hook23(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t) {
  return 0;
}
// [host thread]
std::int32_t ZKEffect::stepProperty(std::int32_t, std::int32_t, std::int32_t, double*) {
  return 0;
}
// [host thread]
void ZKEffect::declareProperties() {}

#if ZK_WIN32_ABI
// The base part as the host lays it out. offsetof on a class with virtual functions is
// conditionally supported; GCC supports it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(ZKEffect) == 44);
static_assert(offsetof(ZKEffect, hostCallback) == 4);
static_assert(offsetof(ZKEffect, hostReserved) == 8);
static_assert(offsetof(ZKEffect, baseFlag) == 20);
static_assert(offsetof(ZKEffect, hostContext) == 24);
static_assert(offsetof(ZKEffect, baseWordA) == 28);
static_assert(offsetof(ZKEffect, baseWordB) == 32);
static_assert(offsetof(ZKEffect, hostParam) == 36);
static_assert(offsetof(ZKEffect, baseWordC) == 40);
#pragma GCC diagnostic pop
#endif
