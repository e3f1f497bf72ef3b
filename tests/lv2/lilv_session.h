// The test host: a lilv world that has loaded every bundle on LV2_PATH, the plugin found there by
// its URI, and instances of it with a buffer behind every port.
#pragma once

#include <lilv/lilv.h>

#include <cstdint>
#include <string>
#include <vector>

class LilvSession {
 public:
  // Loads the world; the plugin is null when no bundle on LV2_PATH declares `pluginUri`.
  explicit LilvSession(const char* pluginUri);
  ~LilvSession();
  LilvSession(const LilvSession&) = delete;
  LilvSession& operator=(const LilvSession&) = delete;

  LilvWorld* world() const { return world_; }
  const LilvPlugin* plugin() const { return plugin_; }
  // A URI node that lives as long as the session.
  const LilvNode* uri(const char* text);
  // Null when the plugin has no port of that symbol.
  const LilvPort* port(const char* symbol);

 private:
  LilvWorld* world_;
  const LilvPlugin* plugin_ = nullptr;
  std::vector<LilvNode*> nodes_;
};

// One instance with its own port buffers, every control input at its declared default.
class HostedInstance {
 public:
  // Fails the calling test when the plugin does not instantiate.
  HostedInstance(LilvSession& session, double sampleRate, std::uint32_t maxBlock);
  ~HostedInstance();
  HostedInstance(const HostedInstance&) = delete;
  HostedInstance& operator=(const HostedInstance&) = delete;

  bool valid() const { return instance_ != nullptr; }
  float& control(std::uint32_t port) { return controls_[port]; }
  const float* audioOut() const { return audio_.data(); }
  // Fills the output with OUTPUT_MARKER, then runs one block: an element that the plugin leaves
  // unwritten keeps the marker. The guard elements past the block must keep it too.
  void run(std::uint32_t sampleCount);
  bool guardIntact(std::uint32_t sampleCount) const;
  // deactivate, then activate again, as a host does between two uses of the instance.
  void restart();

  static constexpr float OUTPUT_MARKER = 7777.0f;
  static constexpr std::uint32_t GUARD_ELEMENTS = 16;

 private:
  LilvInstance* instance_ = nullptr;
  std::vector<float> controls_;
  std::vector<float> audio_;
};
