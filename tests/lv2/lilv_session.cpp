/*
 * Loads the installed LV2 bundles into a world, looks one plugin up by URI, and runs instances of
 * it on buffers that the instance object owns. The session holds the world and the nodes behind
 * its lookups, so it must outlive its instances. A test sets controls, runs a block and reads the
 * audio buffer before the next run overwrites it.
 */
#include "tests/lv2/lilv_session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lv2/ports.h"

LilvSession::LilvSession(const char* pluginUri) : world_(lilv_world_new()) {
  lilv_world_load_all(world_);
  plugin_ = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), uri(pluginUri));
}

LilvSession::~LilvSession() {
  // Nodes belong to the world that made them, so they are freed before it.
  for (LilvNode* node : nodes_) {
    lilv_node_free(node);
  }
  lilv_world_free(world_);
}

const LilvNode* LilvSession::uri(const char* text) {
  nodes_.push_back(lilv_new_uri(world_, text));
  return nodes_.back();
}

const LilvPort* LilvSession::port(const char* symbol) {
  nodes_.push_back(lilv_new_string(world_, symbol));
  return lilv_plugin_get_port_by_symbol(plugin_, nodes_.back());
}

HostedInstance::HostedInstance(LilvSession& session, double sampleRate, std::uint32_t maxBlock)
    : controls_(PORT_COUNT, 0.0f), audio_(maxBlock + GUARD_ELEMENTS, OUTPUT_MARKER) {
  const LilvPlugin* plugin = session.plugin();
  if (plugin == nullptr || lilv_plugin_get_num_ports(plugin) != PORT_COUNT) {
    ADD_FAILURE() << "the plugin is missing or has another number of ports";
    return;
  }
  std::vector<float> defaults(PORT_COUNT, 0.0f);
  lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
  for (std::uint32_t port = 0; port < PORT_COUNT; ++port) {
    controls_[port] = defaults[port];
  }
  instance_ = lilv_plugin_instantiate(plugin, sampleRate, nullptr);
  if (instance_ == nullptr) {
    ADD_FAILURE() << "lilv_plugin_instantiate returned null";
    return;
  }
  lilv_instance_connect_port(instance_, PORT_OUT, audio_.data());
  // The plugin keeps these addresses between runs, so neither vector may be resized while the
  // instance lives.
  for (std::uint32_t port = PORT_OUT + 1; port < PORT_COUNT; ++port) {
    lilv_instance_connect_port(instance_, port, &controls_[port]);
  }
  lilv_instance_activate(instance_);
}

HostedInstance::~HostedInstance() {
  if (instance_ != nullptr) {
    lilv_instance_deactivate(instance_);
    lilv_instance_free(instance_);
  }
}

void HostedInstance::run(std::uint32_t sampleCount) {
  std::fill(audio_.begin(), audio_.end(), OUTPUT_MARKER);
  lilv_instance_run(instance_, sampleCount);
}

void HostedInstance::restart() {
  lilv_instance_deactivate(instance_);
  lilv_instance_activate(instance_);
}

bool HostedInstance::guardIntact(std::uint32_t sampleCount) const {
  // Covers everything past the block, not just the guard: after 17 samples with a maxBlock of
  // 4096, elements 17 to 4111 must hold the marker.
  return std::all_of(audio_.begin() + static_cast<std::ptrdiff_t>(sampleCount), audio_.end(),
                     [](float element) { return element == OUTPUT_MARKER; });
}
