// lv2_run_cost: the cost per sample of one LV2 plugin's run(), or of the module alone through
// the substitute host, at 48 kHz in 256-sample blocks.
//
//   lv2_run_cost URI [SYMBOL=VALUE...]               an LV2 plugin found on LV2_PATH, controls set
//   lv2_run_cost --module LIBRARY [SYMBOL=VALUE...]  the module's own float output, the same
//                                                    control symbols as the quorvanel plugin's
//
// Prints nanoseconds per sample, the median of several timed runs. Under callgrind, collect only
// inside measuredBlocks (--toggle-collect=measuredBlocks*) and divide the instructions by the
// samples it reports: the setup of the host and the plugin then stays out of the figure.
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/pin_record.h"
#include "hostsim/substitute_host.h"
#include "tests/support/module_edits.h"
#include "tests/support/urid_map.h"

namespace {

// Passed to the plugin or module and never used in the timing: the cost is per sample, not a share
// of real time.
constexpr double SAMPLE_RATE = 48000.0;
constexpr std::uint32_t BLOCK = 256;
// Run before the clock starts, 64 * 256 = 16384 samples, so that first-use costs stay out of the
// timed runs.
constexpr int WARM_UP_BLOCKS = 64;
constexpr int MEASURED_BLOCKS = 1875;  // 10 s of audio
// Odd, so that the sorted results have one middle element: index 7 / 2 = 3, with three on either
// side.
constexpr int TIMED_RUNS = 7;
// Bytes for each atom port's buffer, the LV2_Atom header included.
constexpr std::size_t ATOM_CAPACITY = 8192;

// What is measured: one block after another, nothing else.
struct Runner {
  // Virtual because main() destroys either runner through a Runner pointer.
  virtual ~Runner() = default;
  virtual void block() = 0;
};

}  // namespace

// Outside any namespace, so that callgrind's --toggle-collect finds it by a plain name.
__attribute__((noinline)) void measuredBlocks(Runner& runner, int blocks) {
  for (int i = 0; i < blocks; ++i) {
    runner.block();
  }
}

namespace {

// The plugin keeps the raw addresses it is connected to, so the port buffers are members that get
// their full size before connection and are never resized afterwards.
class Lv2Runner : public Runner {
 public:
  Lv2Runner(const char* uri, const std::map<std::string, float>& settings)
      : world_(lilv_world_new()) {
    lilv_world_load_all(world_);
    LilvNode* uriNode = lilv_new_uri(world_, uri);
    plugin_ = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), uriNode);
    lilv_node_free(uriNode);
    if (plugin_ == nullptr) {
      std::fprintf(stderr, "lv2_run_cost: %s: not found on LV2_PATH\n", uri);
      std::exit(1);
    }
    const std::uint32_t ports = lilv_plugin_get_num_ports(plugin_);
    controls_.assign(ports, 0.0f);
    // Fills one default for each port index; minimum and maximum are not asked for, and the values
    // set below are not held to a range.
    lilv_plugin_get_port_ranges_float(plugin_, nullptr, nullptr, controls_.data());
    for (auto& [symbol, value] : settings) {
      LilvNode* symbolNode = lilv_new_string(world_, symbol.c_str());
      const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin_, symbolNode);
      lilv_node_free(symbolNode);
      // An unknown symbol ends the program, so that a mistyped control is not measured at its
      // default.
      if (port == nullptr) {
        std::fprintf(stderr, "lv2_run_cost: %s has no port %s\n", uri, symbol.c_str());
        std::exit(1);
      }
      controls_[lilv_port_get_index(plugin_, port)] = value;
    }

    // Mapped by the same UridMap that the plugin receives as a feature, so both sides use the same
    // numbers.
    const LV2_URID sequence = urids_.map(LV2_ATOM__Sequence);
    const LV2_URID intType = urids_.map(LV2_ATOM__Int);
    blockLength_ = static_cast<std::int32_t>(BLOCK);
    // Equal minimum and maximum announce a fixed length of 256, which is what block() passes to
    // run. The entries point at blockLength_, a member, so the value outlives this constructor.
    // The zeroed entry ends the list.
    options_ = {
        {LV2_OPTIONS_INSTANCE, 0, urids_.map(LV2_BUF_SIZE__minBlockLength), sizeof(std::int32_t),
         intType, &blockLength_},
        {LV2_OPTIONS_INSTANCE, 0, urids_.map(LV2_BUF_SIZE__maxBlockLength), sizeof(std::int32_t),
         intType, &blockLength_},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr},
    };
    // Taken only now, since filling options_ settles where its storage lies.
    optionsFeature_.data = options_.data();
    const LV2_Feature* features[] = {urids_.feature(), &optionsFeature_, nullptr};
    instance_ = lilv_plugin_instantiate(plugin_, SAMPLE_RATE, features);
    if (instance_ == nullptr) {
      std::fprintf(stderr, "lv2_run_cost: %s: no instance\n", uri);
      std::exit(1);
    }

    LilvNode* audioClass = lilv_new_uri(world_, LILV_URI_AUDIO_PORT);
    LilvNode* atomClass = lilv_new_uri(world_, LV2_ATOM__AtomPort);
    LilvNode* inputClass = lilv_new_uri(world_, LILV_URI_INPUT_PORT);
    audio_.assign(ports, std::vector<float>(BLOCK, 0.0f));
    // Kept as 64-bit words, 8192 / 8 = 1024 of them, to give the sequences their 8-byte alignment.
    // Each port gets an audio and an atom buffer whatever its type, so that the port index serves
    // for all arrays.
    atoms_.assign(ports, std::vector<std::uint64_t>(ATOM_CAPACITY / 8, 0));
    for (std::uint32_t index = 0; index < ports; ++index) {
      const LilvPort* port = lilv_plugin_get_port_by_index(plugin_, index);
      // A port that is neither audio nor atom reads or writes its float in controls_.
      void* data = &controls_[index];
      if (lilv_port_is_a(plugin_, port, audioClass)) {
        data = audio_[index].data();
      } else if (lilv_port_is_a(plugin_, port, atomClass)) {
        auto* atom = reinterpret_cast<LV2_Atom_Sequence*>(atoms_[index].data());
        atom->atom.type = sequence;
        // A size of the body alone means a sequence without events; input ports stay that way for
        // the whole measurement.
        atom->atom.size = sizeof(LV2_Atom_Sequence_Body);
        if (!lilv_port_is_a(plugin_, port, inputClass)) {
          outputAtoms_.push_back(atom);
        }
        data = atom;
      }
      lilv_instance_connect_port(instance_, index, data);
    }
    lilv_node_free(audioClass);
    lilv_node_free(atomClass);
    lilv_node_free(inputClass);
    // Comes after the loop, so that every port is connected before the plugin is activated and
    // run.
    lilv_instance_activate(instance_);
  }
  ~Lv2Runner() override {
    lilv_instance_deactivate(instance_);
    lilv_instance_free(instance_);
    lilv_world_free(world_);
  }

  void block() override {
    // An output sequence's size tells the plugin how much room it has, and the plugin overwrites
    // it with what it wrote. Without this reset the next block would take the last result for its
    // capacity. The room is 8192 - 8 = 8184 bytes.
    for (LV2_Atom_Sequence* atom : outputAtoms_) {
      atom->atom.size = ATOM_CAPACITY - sizeof(LV2_Atom);
    }
    lilv_instance_run(instance_, BLOCK);
  }

 private:
  LilvWorld* world_;
  const LilvPlugin* plugin_ = nullptr;
  LilvInstance* instance_ = nullptr;
  UridMap urids_;
  std::int32_t blockLength_ = 0;
  std::vector<LV2_Options_Option> options_;
  LV2_Feature optionsFeature_{LV2_OPTIONS__options, nullptr};
  std::vector<float> controls_;
  std::vector<std::vector<float>> audio_;
  std::vector<std::vector<std::uint64_t>> atoms_;
  // Points into atoms_, output ports only.
  std::vector<LV2_Atom_Sequence*> outputAtoms_;
};

float valueOr(const std::map<std::string, float>& settings, const char* symbol, float fallback) {
  const auto found = settings.find(symbol);
  return found == settings.end() ? fallback : found->second;
}

// The module through the substitute host, with the quorvanel plugin's control symbols.
class ModuleRunner : public Runner {
 public:
  ModuleRunner(const char* library, const std::map<std::string, float>& settings)
      : host_(library, HostSettings{static_cast<std::int32_t>(BLOCK),
                                    static_cast<std::int32_t>(SAMPLE_RATE), 16}),
        out_(BLOCK) {
    // The host starts the pin in the format the module describes; float is proposed because out_
    // holds BLOCK floats.
    host_.proposePinFormat(PIN_STREAM | PIN_F32);
    // A symbol absent from the command line takes the fallback given here, such as 440 for
    // frequency.
    editModule(
        host_,
        ControlSettings{valueOr(settings, "source", 0.0f), valueOr(settings, "frequency", 440.0f),
                        valueOr(settings, "amplitude", 0.5f), valueOr(settings, "fm", 0.0f),
                        valueOr(settings, "mod_frequency", 10.0f),
                        valueOr(settings, "mod_index", 10.0f), valueOr(settings, "enabled", 1.0f)});
  }
  void block() override { host_.processInto(out_.data(), static_cast<std::int32_t>(BLOCK)); }

 private:
  SubstituteHost host_;
  std::vector<float> out_;
};

// Splits each argument at its first equals sign: amplitude=0.25 gives the key amplitude and the
// value 0.25. When a symbol is repeated, the last value wins.
std::map<std::string, float> parseSettings(int argc, char** argv, int first) {
  std::map<std::string, float> settings;
  for (int i = first; i < argc; ++i) {
    const char* equals = std::strchr(argv[i], '=');
    if (equals == nullptr) {
      std::fprintf(stderr, "lv2_run_cost: %s: expected SYMBOL=VALUE\n", argv[i]);
      std::exit(2);
    }
    settings[std::string(argv[i], static_cast<std::size_t>(equals - argv[i]))] =
        std::strtof(equals + 1, nullptr);
  }
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (std::strcmp(argv[1], "--module") == 0 && argc < 3)) {
    std::fprintf(stderr, "usage: lv2_run_cost URI|--module LIBRARY [SYMBOL=VALUE...]\n");
    return 2;
  }
  const bool module = std::strcmp(argv[1], "--module") == 0;
  // Settings start after the library path with --module (index 3), else after the URI (index 2).
  const std::map<std::string, float> settings = parseSettings(argc, argv, module ? 3 : 2);
  std::unique_ptr<Runner> runner;
  if (module) {
    runner = std::make_unique<ModuleRunner>(argv[2], settings);
  } else {
    runner = std::make_unique<Lv2Runner>(argv[1], settings);
  }

  // Goes through measuredBlocks too, so callgrind counts these blocks although the clock does not.
  measuredBlocks(*runner, WARM_UP_BLOCKS);
  std::vector<double> nanoseconds;
  for (int run = 0; run < TIMED_RUNS; ++run) {
    const auto start = std::chrono::steady_clock::now();
    measuredBlocks(*runner, MEASURED_BLOCKS);
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    // Each run covers 1875 * 256 = 480000 samples, so 4.8 ms of elapsed time would give 10 ns per
    // sample.
    nanoseconds.push_back(elapsed.count() / (MEASURED_BLOCKS * double{BLOCK}));
  }
  std::sort(nanoseconds.begin(), nanoseconds.end());
  // The sample count includes the warm-up, to match what callgrind collects: (64 + 7 * 1875) * 256
  // = 3376384.
  std::printf("ns_per_sample %.3f measured_samples %d\n", nanoseconds[TIMED_RUNS / 2],
              (WARM_UP_BLOCKS + TIMED_RUNS * MEASURED_BLOCKS) * static_cast<int>(BLOCK));
  return 0;
}
