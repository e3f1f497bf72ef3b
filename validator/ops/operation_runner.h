// Carries out operations on one instance of the loaded library, through its table, and checks
// each against the property model: results, written memory, callbacks, the host's view of the
// editable states, every stored property, and for process no allocation and no callback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/no_access_page.h"
#include "validator/ops/operation.h"
#include "validator/ops/property_model.h"
#include "validator/support/driven_instance.h"
#include "validator/support/sample_area.h"

namespace validator {

class OperationRunner {
 public:
  // A new instance on the calling thread, whose generator stands at `noise`.
  OperationRunner(const BuiltModule& library, std::uint32_t noise);

  // Empty when the operation and the state after it are what the rules say; otherwise what
  // differs.
  std::string step(const Operation& operation);

  const PropertyModel& model() const { return model_; }

 private:
  void setProperty(const Operation& op, std::vector<ExpectedCallback>& expected);
  void getProperty(const Operation& op, std::vector<ExpectedCallback>& expected);
  void stepProperty(const Operation& op);
  void process(const Operation& op);
  void requestPinType(const Operation& op, std::vector<ExpectedCallback>& expected);
  void checkCallbacks(const std::vector<ExpectedCallback>& expected);
  void checkState();
  void fail(const std::string& text);

  ValidatorHost host_;
  DrivenInstance instance_;
  PropertyModel model_;
  SampleArea samples_;
  SampleArea value_;
  NoAccessPage noAccess_;
  std::string failure_;
};

}  // namespace validator
