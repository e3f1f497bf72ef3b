#include "hostsim/substitute_host.h"

#include <cstring>
#include <utility>

#include "host/callback.h"
#include "host/pin_info.h"
#include "host/property_record.h"
#include "hostsim/declaration_copy.h"
#include "hostsim/host_context.h"

namespace {

void checkSettings(const HostSettings& settings) {
  if (settings.bufferLength < 1) {
    throw HostError("buffer length " + std::to_string(settings.bufferLength) +
                    ": must be at least 1 element");
  }
  if (settings.sampleRate < 1) {
    throw HostError("sample rate " + std::to_string(settings.sampleRate) +
                    ": must be at least 1 Hz");
  }
  if (settings.sampleWidthBits != 16 && settings.sampleWidthBits != 24) {
    throw HostError("sample width " + std::to_string(settings.sampleWidthBits) +
                    ": must be 16 or 24 bits");
  }
}

void checkExports(const ModuleExports& exports) {
  if (exports.loadEffect == nullptr || exports.unloadEffect == nullptr ||
      exports.defaultProps == nullptr) {
    throw HostError("module exports: LoadEffect, UnLoadEffect and ZKQAVSDefProps are all needed");
  }
}

// CB_GET_SAMPLE_WIDTH: 2 stands for 24 bits in a 32-bit word; any other answer means 16 bits.
constexpr std::int32_t SAMPLE_WIDTH_16_BIT = 1;

}  // namespace

SubstituteHost::SubstituteHost(const std::string& modulePath, const HostSettings& settings)
    : SubstituteHost(std::make_unique<ModuleLibrary>(modulePath), {}, settings) {}

SubstituteHost::SubstituteHost(const ModuleExports& exports, const HostSettings& settings)
    : SubstituteHost(nullptr, exports, settings) {}

SubstituteHost::SubstituteHost(std::unique_ptr<ModuleLibrary> library, const ModuleExports& exports,
                               const HostSettings& settings)
    : library_(std::move(library)),
      exports_(library_ != nullptr ? library_->exports() : exports),
      settings_(settings),
      effect_(nullptr, Unloader{exports_.unloadEffect}) {
  checkSettings(settings_);
  checkExports(exports_);
  samples_.assign(static_cast<std::size_t>(settings_.bufferLength), 0.0);
  pin_.data = samples_.data();
  pin_.sampleCount = settings_.bufferLength;

  const HostContextWords words = splitHostAddress(this);
  effect_.reset(exports_.loadEffect(&SubstituteHost::callback, words.context, words.param));
  if (effect_ == nullptr) {
    throw HostError("LoadEffect: the module gave no instance");
  }

  // The pin starts in the format that the module describes for it.
  PinInfo info{};
  effect_->getPinInfo(0, SIDE_OUTPUT, &info);
  if (!proposePinFormat(info.formatFlags)) {
    throw HostError("pin \"Out\": the module refused its own format " +
                    std::to_string(info.formatFlags));
  }

  effect_->declareProperties();
  if (declarationFailure_) {
    std::rethrow_exception(declarationFailure_);
  }
}

SubstituteHost::~SubstituteHost() = default;

ZKEffect& SubstituteHost::effect() {
  return *effect_;
}

const HostSettings& SubstituteHost::settings() const {
  return settings_;
}

// [host thread] Between cycles.
bool SubstituteHost::proposePinFormat(std::int32_t formatFlags) {
  PinRecord proposal = pin_;
  proposal.formatFlags = formatFlags;
  pinAccepted_ = false;
  effect_->requestPinType(SIDE_OUTPUT, 0, &proposal);
  return pinAccepted_;
}

const PinRecord& SubstituteHost::pin() const {
  return pin_;
}

// Processing thread: no allocation, no lock.
void SubstituteHost::process() {
  PinRecord* outputs[] = {&pin_};
  effect_->process(0, outputs, 0);
}

const void* SubstituteHost::samples() const {
  return pin_.data;
}

// Processing thread: no allocation, no lock. The held record is left as it is.
void SubstituteHost::processInto(void* area, std::int32_t count) {
  PinRecord cycle = pin_;
  cycle.data = area;
  cycle.sampleCount = count;
  PinRecord* outputs[] = {&cycle};
  effect_->process(0, outputs, 0);
}

const PropertySheet& SubstituteHost::sheet() const {
  return sheet_;
}

// [any thread] The one that owns the instance. No allocation, no lock.
EditResult SubstituteHost::trySet(std::int32_t id, void* value) {
  const DeclaredProperty* property = sheet_.find(id);
  if (property == nullptr) {
    return EditResult::unknown;
  }
  if (!property->enabled) {
    return EditResult::notEditable;
  }
  effect_->setProperty(id, value, 0);
  return EditResult::applied;
}

EditResult SubstituteHost::trySet(const std::string& name, void* value) {
  const DeclaredProperty* property = sheet_.find(name);
  return property == nullptr ? EditResult::unknown : trySet(property->id, value);
}

// [any thread] The one that owns the instance. No allocation, no lock. Clears the property's
// changed mark.
bool SubstituteHost::read(std::int32_t id, void* destination) {
  DeclaredProperty* property = sheet_.find(id);
  if (property == nullptr || effect_->getProperty(id, destination) == 0) {
    return false;
  }
  property->changed = false;
  return true;
}

// [host thread] Between cycles.
void SubstituteHost::setSampleRate(std::int32_t rate) {
  if (rate < 1) {
    throw HostError("sample rate " + std::to_string(rate) + ": must be at least 1 Hz");
  }
  settings_.sampleRate = rate;
  effect_->setSampleRate(rate, SIDE_OUTPUT);
}

// [host thread] Between cycles: the sample area is reallocated.
void SubstituteHost::setBufferLength(std::int32_t length) {
  if (length < 1) {
    throw HostError("buffer length " + std::to_string(length) + ": must be at least 1 element");
  }
  samples_.assign(static_cast<std::size_t>(length), 0.0);
  pin_.data = samples_.data();
  pin_.sampleCount = length;
  settings_.bufferLength = length;
  effect_->setBufferLength(length, SIDE_OUTPUT);
}

void SubstituteHost::reset() {
  effect_->reset();
}

std::int32_t SubstituteHost::unknownCodeCount() const {
  return unknownCodes_;
}

// Called by the module on the thread that called into it.
std::int32_t SubstituteHost::callback(ZKEffect* instance, std::int32_t code, std::int32_t p1,
                                      std::intptr_t p2) {
  auto* host =
      static_cast<SubstituteHost*>(joinHostAddress(instance->hostContext, instance->hostParam));
  return host->answer(code, p1, p2);
}

// Allocates only for CB_ADD_PROPERTY; everything else is copies into what is already held.
std::int32_t SubstituteHost::answer(std::int32_t code, std::int32_t p1, std::intptr_t p2) noexcept {
  switch (code) {
    case CB_GET_STREAM_INFO:
      if (p1 == STREAM_INFO_BUFFER_LENGTH) {
        return settings_.bufferLength;
      }
      return p1 == STREAM_INFO_SAMPLE_RATE ? settings_.sampleRate : 0;
    case CB_GET_SAMPLE_WIDTH:
      return settings_.sampleWidthBits == 24 ? SAMPLE_WIDTH_32_BIT : SAMPLE_WIDTH_16_BIT;
    case CB_ADD_PROPERTY:
      return addProperty(p2);
    case CB_UPDATE_PROPERTY:
      if (p2 != 0) {
        const auto* update = reinterpret_cast<const PropertyRecord*>(p2);
        if (DeclaredProperty* property = sheet_.find(update->id)) {
          property->enabled = update->enabled != 0;
        }
      }
      return 0;
    case CB_PROPERTY_CHANGED:
      if (DeclaredProperty* property = sheet_.find(p1)) {
        property->changed = true;
      }
      return 0;
    case CB_SET_PIN_TYPE:
      if (p2 != 0) {
        acceptPinRecord(*reinterpret_cast<const PinRecord*>(p2));
      }
      return 0;
    case CB_GET_PIN_TYPE:
      if (p2 != 0) {
        std::memcpy(reinterpret_cast<void*>(p2), &pin_, sizeof pin_);
      }
      return 0;
    case CB_CODE_2:
    case CB_CODE_3:
    case CB_CODE_129:
    case CB_CODE_130:
      return 0;
    default:
      ++unknownCodes_;
      return 0;
  }
}

// The copy may allocate and throw; the exception waits for declareProperties to return rather
// than cross the module's frames.
std::int32_t SubstituteHost::addProperty(std::intptr_t record) noexcept {
  if (record == 0 || declarationFailure_) {
    return 0;
  }
  try {
    sheet_.declare(copyDeclaration(*reinterpret_cast<const PropertyRecord*>(record)));
  } catch (...) {
    declarationFailure_ = std::current_exception();
  }
  return 0;
}

// The accepted format becomes the pin's; the sample area and its length stay the host's.
void SubstituteHost::acceptPinRecord(const PinRecord& proposal) noexcept {
  void* const data = pin_.data;
  const std::int32_t sampleCount = pin_.sampleCount;
  pin_ = proposal;
  pin_.data = data;
  pin_.sampleCount = sampleCount;
  pinAccepted_ = true;
}
