// A stand-in for the host: it answers the callback from settings and logs every call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "host/callback.h"
#include "host/zk_effect.h"

// The module's instance, which load() creates; only the module's own tests look inside it
// (module/plugin.h), so that tests of the host side can use this host without it.
class PlugIn;

struct HostCall {
  ZKEffect* instance;
  std::int32_t code;
  std::int32_t p1;
  std::intptr_t p2;
  std::vector<std::uint8_t> record;  // bytes behind p2, copied during the call (see recordSizes)
};

class RecordingHost {
 public:
  RecordingHost();   // becomes the host that answers the callback
  ~RecordingHost();  // unloads what load() created
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  // Creates an instance through LoadEffect with this host's callback; the construction calls are
  // logged like any other and can be cleared with calls.clear().
  PlugIn* load(std::int32_t hostContext = 0, std::int32_t hostParam = 0);
  static HostCallback callback();

  // Calls with the given code, in order.
  std::vector<HostCall> callsWith(std::int32_t code) const;

  // Answers to the construction questions.
  std::int32_t bufferLength = 256;
  std::int32_t sampleRate = 48000;
  std::int32_t sampleWidth = 2;
  // Answers to other codes; 0 for a code not listed.
  std::map<std::int32_t, std::int32_t> answers;
  // For each code listed, that many bytes behind p2 are copied into HostCall::record.
  std::map<std::int32_t, std::size_t> recordSizes;
  // Runs during each call, after it is logged and before it is answered.
  std::function<void(const HostCall&)> onCall;

  std::vector<HostCall> calls;

 private:
  std::int32_t answer(ZKEffect* instance, std::int32_t code, std::int32_t p1, std::intptr_t p2);
  static std::int32_t ZK_STDCALL dispatch(ZKEffect* instance, std::int32_t code, std::int32_t p1,
                                          std::intptr_t p2);

  std::vector<ZKEffect*> loaded_;
};
