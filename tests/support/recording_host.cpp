/*
 * Turns a plain function callback into calls on an object. load() hands dispatch() to the plugin;
 * dispatch() finds the host through activeHost, and answer() logs the call, runs the hook and
 * picks the reply. One pointer holds the host, so a single host receives calls at a time.
 */
#include "tests/support/recording_host.h"

#include <cstring>
#include <stdexcept>

#include "host/exports.h"
#include "module/plugin.h"
#include "tests/interface/interface.h"

namespace {
RecordingHost* activeHost = nullptr;
}

RecordingHost::RecordingHost() {
  recordSizes[iface::CB_SET_PIN_TYPE] = sizeof(PinRecord);
  activeHost = this;
}

RecordingHost::~RecordingHost() {
  // Unloading comes before activeHost is cleared: a callback made during it would otherwise make
  // dispatch() throw.
  for (ZKEffect* effect : loaded_) {
    UnLoadEffect(effect);
  }
  activeHost = nullptr;
}

PlugIn* RecordingHost::load(std::int32_t hostContext, std::int32_t hostParam) {
  ZKEffect* effect = LoadEffect(callback(), hostContext, hostParam);
  if (effect == nullptr) {
    throw std::runtime_error("LoadEffect returned null");
  }
  loaded_.push_back(effect);
  return static_cast<PlugIn*>(effect);
}

HostCallback RecordingHost::callback() {
  return &RecordingHost::dispatch;
}

std::vector<HostCall> RecordingHost::callsWith(std::int32_t code) const {
  std::vector<HostCall> found;
  for (const HostCall& call : calls) {
    if (call.code == code) {
      found.push_back(call);
    }
  }
  return found;
}

std::int32_t RecordingHost::answer(ZKEffect* instance, std::int32_t code, std::int32_t p1,
                                   std::intptr_t p2) {
  HostCall call{instance, code, p1, p2, {}};
  // A code without a listed size, or a zero p2, leaves the record empty.
  const auto size = recordSizes.find(code);
  if (size != recordSizes.end() && p2 != 0) {
    call.record.resize(size->second);
    std::memcpy(call.record.data(), reinterpret_cast<const void*>(p2), size->second);
  }
  // Logged before onCall runs, which may call into the instance again.
  calls.push_back(call);
  // The hook gets the local call, not the element in calls, because a nested call may grow that
  // vector and move its elements.
  if (onCall) {
    onCall(call);
  }
  switch (code) {
    case iface::CB_GET_STREAM_INFO:
      // Every p1 other than STREAM_INFO_BUFFER_LENGTH gets the sample rate.
      return p1 == iface::STREAM_INFO_BUFFER_LENGTH ? bufferLength : sampleRate;
    case iface::CB_GET_SAMPLE_WIDTH:
      return sampleWidth;
    default: {
      const auto found = answers.find(code);
      return found == answers.end() ? 0 : found->second;
    }
  }
}

std::int32_t RecordingHost::dispatch(ZKEffect* instance, std::int32_t code, std::int32_t p1,
                                     std::intptr_t p2) {
  if (activeHost == nullptr) {
    throw std::logic_error("host callback called with no RecordingHost alive");
  }
  return activeHost->answer(instance, code, p1, p2);
}
