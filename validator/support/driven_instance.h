// One instance created through the loaded library, driven through its table, with what the test
// tracks of it: the sample rate it was given and the sample counter its calls must have left.
#pragma once

#include <cstdint>

#include "validator/support/built_module.h"
#include "validator/support/reference_frame.h"
#include "validator/support/validator_host.h"

namespace validator {

class DrivenInstance {
 public:
  DrivenInstance(const BuiltModule& library, ValidatorHost& host);
  ~DrivenInstance();
  DrivenInstance(const DrivenInstance&) = delete;
  DrivenInstance& operator=(const DrivenInstance&) = delete;

  const TableCalls& table() const { return table_; }
  ValidatorHost& host() const { return host_; }

  void setInt(std::int32_t id, std::int32_t value) const;
  void setDouble(std::int32_t id, double value) const;
  void setPitch(double octave, double semitone, double cents) const;
  void setSampleRate(std::int32_t rate);
  std::int32_t getInt(std::int32_t id) const;
  double getDouble(std::int32_t id) const;

  // The settings as getProperty reports them, with the tracked rate and counter.
  ProcessInputs processInputs(std::uint32_t noise) const;

  std::int32_t sampleRate;
  std::uint32_t counter = 0;

 private:
  const BuiltModule& library_;
  ValidatorHost& host_;
  TableCalls table_;
};

}  // namespace validator
