/*
 * Creates one instance through the library, passes settings to and from it by address through its
 * table, and keeps the rate and sample counter beside it. processInputs joins these to the
 * settings read back, giving the state from which a call is predicted. The caller must move
 * counter on after each process call. The library and host are held by reference and must outlive
 * this object.
 */
#include "validator/support/driven_instance.h"

namespace validator {

DrivenInstance::DrivenInstance(const BuiltModule& library, ValidatorHost& host)
    : sampleRate(host.sampleRate),
      library_(library),
      host_(host),
      table_(library.load(ValidatorHost::callback())) {}

DrivenInstance::~DrivenInstance() {
  library_.unload(table_.instance());
}

void DrivenInstance::setInt(std::int32_t id, std::int32_t value) const {
  table_.setProperty(id, &value);
}

void DrivenInstance::setDouble(std::int32_t id, double value) const {
  table_.setProperty(id, &value);
}

void DrivenInstance::setPitch(double octave, double semitone, double cents) const {
  double triple[] = {octave, semitone, cents};
  table_.setProperty(iface::PROP_PITCH, triple);
}

void DrivenInstance::setSampleRate(std::int32_t rate) {
  table_.setSampleRate(rate, iface::SIDE_OUTPUT);
  // Later predictions take their rate from this member, so a rate set directly through table()
  // would leave them on the old one.
  sampleRate = rate;
}

std::int32_t DrivenInstance::getInt(std::int32_t id) const {
  std::int32_t value = 0;
  table_.getProperty(id, &value);
  return value;
}

double DrivenInstance::getDouble(std::int32_t id) const {
  double value = 0.0;
  table_.getProperty(id, &value);
  return value;
}

ProcessInputs DrivenInstance::processInputs(std::uint32_t noise) const {
  const SignalSettings signal{
      getInt(iface::PROP_SOURCE),           getInt(iface::PROP_FM_ENABLE),
      getDouble(iface::PROP_FREQUENCY),     getDouble(iface::PROP_AMPLITUDE),
      getDouble(iface::PROP_MOD_FREQUENCY), getDouble(iface::PROP_MOD_INDEX)};
  return {sampleRate, getInt(iface::PROP_MUTE), signal, counter, noise};
}

}  // namespace validator
