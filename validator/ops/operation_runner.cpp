/*
 * Applies each operation both to a PropertyModel and, through the function table, to a live
 * instance, and compares the two. A step clears the host's call log, obtains the expected
 * callbacks, memory or result from the model, makes the real call, then checks the log and reads
 * the stored state back. The model keeps its state between steps, so a difference in one step can
 * carry into later ones. Differences do not interrupt a step; the first one recorded becomes its
 * result.
 */
#include "validator/ops/operation_runner.h"

#include <cstring>
#include <sstream>

#include "tests/support/realtime_probe.h"

namespace validator {

namespace {

constexpr std::size_t VALUE_CAPACITY = 256;

// Bytes behind the value pointer: 4 for the three integer properties, 24 for the three doubles of
// the pitch triple. The default of 8 fits one double and would also answer for an unknown id, so
// setProperty checks knownId first.
std::size_t valueSize(std::int32_t id) {
  switch (id) {
    case iface::PROP_PIN_TYPE:
      return sizeof(iface::PinRecord);
    case iface::PROP_MUTE:
    case iface::PROP_SOURCE:
    case iface::PROP_FM_ENABLE:
      return 4;
    case iface::PROP_PITCH:
      return 24;
    default:
      return 8;
  }
}

bool knownId(std::int32_t id) {
  return id >= 0 && id < iface::PROPERTY_COUNT;
}

bool intId(std::int32_t id) {
  return id == iface::PROP_MUTE || id == iface::PROP_SOURCE || id == iface::PROP_FM_ENABLE;
}

std::string hexBytes(const std::uint8_t* bytes, std::size_t size) {
  std::ostringstream text;
  text << std::hex;
  for (std::size_t k = 0; k < size; ++k) {
    text << (bytes[k] < 16 ? "0" : "") << int{bytes[k]};
  }
  return text.str();
}

template <typename T>
std::vector<std::uint8_t> bytesOf(const T& value) {
  std::vector<std::uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

}  // namespace

// Members initialise in the order the class declares them, so host_ must stay declared before
// instance_ and model_, which both use it.
OperationRunner::OperationRunner(const BuiltModule& library, std::uint32_t noise)
    : instance_(library, host_),
      model_(host_.bufferLength, host_.sampleRate, host_.sampleWidth, noise),
      samples_(4096 * 8, AreaEnd::guardBytes),
      value_(VALUE_CAPACITY, AreaEnd::guardBytes) {
  // The model's own pin record starts zeroed; the host's is copied in so that reading the pin type
  // before any proposal has the right expected bytes.
  model_.pinType = host_.pinType;
  host_.editable.fill(-1);
}

void OperationRunner::fail(const std::string& text) {
  if (failure_.empty()) {
    failure_ = text;
  }
}

// Lets the model predict the callbacks and the complete value area before the call is made. For an
// unknown id nothing is added to the expected callbacks, so checkCallbacks then requires silence.
void OperationRunner::setProperty(const Operation& op, std::vector<ExpectedCallback>& expected) {
  if (!knownId(op.id)) {
    // The value pointer faults if it is touched.
    instance_.table().setProperty(op.id, noAccess_.address());
    return;
  }
  std::uint8_t* const value = value_.prepare(valueSize(op.id));
  iface::PinRecord proposal{};
  // A separate copy for the model to clamp: the bytes in value must still be the unclamped request
  // when the instance receives them.
  double triple[] = {op.values[0], op.values[1], op.values[2]};
  if (op.id == iface::PROP_PIN_TYPE) {
    proposal.formatFlags = op.flags;
    proposal.sampleCount = op.word;
    proposal.data = nullptr;
    std::memcpy(value, &proposal, sizeof proposal);
    // The model gets the guarded copy rather than the local proposal because it predicts that
    // address as the callback's p2, and the instance is handed the same one.
    expected = model_.proposePinType(reinterpret_cast<iface::PinRecord*>(value));
  } else if (intId(op.id)) {
    std::memcpy(value, &op.word, 4);
    expected = model_.setInt(op.id, op.word);
  } else if (op.id == iface::PROP_PITCH) {
    std::memcpy(value, triple, sizeof triple);
    expected = model_.setPitch(triple);  // clamps `triple` as the module must clamp `value`
  } else {
    std::memcpy(value, &op.values[0], 8);
    expected = model_.setDouble(op.id, op.values[0]);
  }
  std::vector<std::uint8_t> after = value_.marked();
  // Pitch is the one value the call may rewrite. With octave 12 requested and all three components
  // finite, the model clamps triple[0] to 9, so 9 is expected in memory where 12 was passed.
  if (op.id == iface::PROP_PITCH) {
    std::memcpy(after.data(), triple, sizeof triple);
  } else {
    std::memcpy(after.data(), value, valueSize(op.id));
  }
  instance_.table().setProperty(op.id, value);
  const std::vector<std::uint8_t> observed = value_.observed();
  // The whole area is compared, so a write beyond the value fails as well as a wrong value.
  if (observed != after) {
    fail("the value memory after setProperty is " + hexBytes(observed.data(), 32) + ", expected " +
         hexBytes(after.data(), 32));
  }
}

void OperationRunner::getProperty(const Operation& op, std::vector<ExpectedCallback>& expected) {
  if (!knownId(op.id)) {
    const std::int32_t result = instance_.table().getProperty(op.id, noAccess_.address());
    if (result != 0) {
      fail("getProperty of an unknown id returned " + std::to_string(result));
    }
    return;
  }
  std::vector<std::uint8_t> value;
  switch (op.id) {
    case iface::PROP_PIN_TYPE:
      value = bytesOf(model_.pinType);
      // The only read expected to call the host. The zero p2 is a placeholder, as checkCallbacks
      // asks only for a non-null pointer with this code.
      expected.push_back({iface::CB_GET_PIN_TYPE, 0, 0});
      break;
    case iface::PROP_MUTE:
      value = bytesOf(model_.mute);
      break;
    case iface::PROP_SOURCE:
      value = bytesOf(model_.source);
      break;
    case iface::PROP_FM_ENABLE:
      value = bytesOf(model_.fmEnabled);
      break;
    case iface::PROP_FREQUENCY:
      value = bytesOf(model_.frequency);
      break;
    case iface::PROP_PITCH:
      value = bytesOf(model_.pitch);
      break;
    case iface::PROP_AMPLITUDE:
      value = bytesOf(model_.amplitude);
      break;
    case iface::PROP_MOD_FREQUENCY:
      value = bytesOf(model_.modFrequency);
      break;
    // A known id without a case of its own ends here and is compared with modIndex, so a new
    // property needs a case above.
    default:
      value = bytesOf(model_.modIndex);
      break;
  }
  std::uint8_t* const destination = value_.prepare(value.size());
  std::vector<std::uint8_t> after = value_.marked();
  std::memcpy(after.data(), value.data(), value.size());
  const std::int32_t result = instance_.table().getProperty(op.id, destination);
  const std::vector<std::uint8_t> observed = value_.observed();
  if (result != 1) {
    fail("getProperty returned " + std::to_string(result));
  }
  if (observed != after) {
    fail("getProperty wrote " + hexBytes(observed.data(), value.size() + 8) + ", expected " +
         hexBytes(after.data(), value.size() + 8));
  }
}

void OperationRunner::stepProperty(const Operation& op) {
  double proposed = op.values[0];
  // proposed goes in as the request and comes out as the model's answer. With a stored frequency
  // of 440 and a request of 3, it becomes 441 and the result is 1.
  const std::int32_t expectedResult = model_.step(op.selector1, op.selector2, op.id, proposed);
  if (expectedResult == 0) {
    // Nothing is answered, so the double is not touched.
    const std::int32_t result = instance_.table().stepProperty(
        op.selector1, op.selector2, op.id, static_cast<double*>(noAccess_.address()));
    if (result != 0) {
      fail("an unanswered step request returned " + std::to_string(result));
    }
    return;
  }
  double value = op.values[0];
  const std::int32_t result =
      instance_.table().stepProperty(op.selector1, op.selector2, op.id, &value);
  if (result != 1 || std::memcmp(&value, &proposed, sizeof value) != 0) {
    std::ostringstream text;
    text.precision(17);
    text << "stepProperty returned " << result << " and proposed " << value << ", expected 1 and "
         << proposed;
    fail(text.str());
  }
}

void OperationRunner::process(const Operation& op) {
  iface::PinRecord pin{};
  pin.formatFlags = op.flags;
  pin.sampleCount = op.sampleCount;
  iface::PinRecord* outputs[] = {&pin};
  ExpectedCall expected;
  if (op.nullData) {
    expected.counter = model_.counter;
    expected.noise = model_.noise;
  } else {
    pin.data = samples_.prepare(announcedBytes(op.flags, op.sampleCount));
    // Predicted from the model's state before the call; samples_ has to be prepared first, since
    // the prediction starts from its marked bytes.
    expected = expectProcess(model_.processInputs(), op.flags, op.sampleCount, samples_.marked());
  }
  // The probe encloses just the table call, because building the expectation and the failure text
  // may allocate too.
  realtime_probe::start();
  const std::int32_t result = instance_.table().process(outputs);
  const ProbeCounts counts = realtime_probe::stop();
  if (result != 1) {
    fail("process returned " + std::to_string(result));
  }
  if (counts.allocations != 0) {
    fail("process made " + std::to_string(counts.allocations) + " allocations");
  }
  if (!op.nullData) {
    const std::string difference = compareArea(expected, samples_.observed());
    if (!difference.empty()) {
      fail("process: " + difference);
    }
  }
  // Moves the counter and noise on only now, as the prediction above needed the old ones.
  // checkState compares neither, so an error in them can go unnoticed until a later process.
  model_.processed(expected);
}

void OperationRunner::requestPinType(const Operation& op, std::vector<ExpectedCallback>& expected) {
  iface::PinRecord proposal{};
  proposal.formatFlags = op.flags;
  proposal.sampleCount = model_.bufferLength;
  for (std::size_t k = 0; k < sizeof proposal.rest; ++k) {
    // Gives the remaining bytes values that vary with position, so a partial copy of the record
    // can be noticed when the pin type is read. Flags of 254 give 254, 255, 0, 1; the unsigned sum
    // avoids signed overflow.
    proposal.rest[k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(op.flags) + k);
  }
  if (op.side == iface::SIDE_OUTPUT) {
    expected = model_.proposePinType(&proposal);
  }
  const std::int32_t result = instance_.table().requestPinType(op.side, &proposal);
  if (result != 0) {
    fail("requestPinType returned " + std::to_string(result));
  }
}

void OperationRunner::checkCallbacks(const std::vector<ExpectedCallback>& expected) {
  const std::vector<LoggedCall>& calls = host_.calls;
  std::ostringstream text;
  // Unequal lengths skip the loop, so expected[k] is not read past its end.
  bool same = calls.size() == expected.size();
  for (std::size_t k = 0; same && k < calls.size(); ++k) {
    const LoggedCall& c = calls[k];
    const ExpectedCallback& e = expected[k];
    // Add and update calls pass a property record whose address the model cannot know, so p2 need
    // only be non-null, and the record's id and enabled state are compared instead. A pin type
    // proposal keeps its exact p2.
    const bool record = e.code == iface::CB_ADD_PROPERTY || e.code == iface::CB_UPDATE_PROPERTY;
    const bool pointer = record || e.code == iface::CB_GET_PIN_TYPE;
    same = c.instance == instance_.table().instance() && c.code == e.code && c.p1 == e.p1 &&
           (pointer ? c.p2 != 0 : c.p2 == e.p2) &&
           (!record || (c.recordId == e.recordId && c.recordEnabled == e.recordEnabled)) &&
           c.updateOtherwiseZero;
  }
  if (!same) {
    text << "callbacks were";
    for (const LoggedCall& c : calls) {
      text << " (" << c.code << ", " << c.p1 << ", id " << c.recordId << ", enabled "
           << c.recordEnabled << (c.updateOtherwiseZero ? "" : ", stray bytes") << ")";
    }
    text << "; expected";
    for (const ExpectedCallback& e : expected) {
      text << " (" << e.code << ", " << e.p1 << ", id " << e.recordId << ", enabled "
           << e.recordEnabled << ")";
    }
    fail(text.str());
  }
}

// Has to run after checkCallbacks, because it empties the call log, including whatever its own
// reads added.
void OperationRunner::checkState() {
  if (host_.editable != model_.editable) {
    fail("the host's view of the editable states differs from the updates the rules send");
  }
  if (!model_.editableStatesFollowRules(host_.editable)) {
    fail("an editable state does not follow the dependency rules");
  }
  const ProcessInputs expected = model_.processInputs();
  // Bitwise, unlike ==: 0.0 and -0.0 differ, while a NaN equals an identical NaN.
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  Triple triple{};
  instance_.table().getProperty(iface::PROP_PITCH, &triple);
  const double frequency = instance_.getDouble(iface::PROP_FREQUENCY);
  std::ostringstream text;
  text.precision(17);
  if (instance_.getInt(iface::PROP_MUTE) != expected.mute ||
      instance_.getInt(iface::PROP_SOURCE) != expected.signal.source ||
      instance_.getInt(iface::PROP_FM_ENABLE) != expected.signal.fmEnabled ||
      !same(frequency, expected.signal.frequency) ||
      !same(instance_.getDouble(iface::PROP_AMPLITUDE), expected.signal.amplitude) ||
      !same(instance_.getDouble(iface::PROP_MOD_FREQUENCY), expected.signal.modFrequency) ||
      !same(instance_.getDouble(iface::PROP_MOD_INDEX), expected.signal.modIndex) ||
      !same(triple.octave, model_.pitch.octave) || !same(triple.semitone, model_.pitch.semitone) ||
      !same(triple.cents, model_.pitch.cents)) {
    text << "getProperty reports mute " << instance_.getInt(iface::PROP_MUTE) << " source "
         << instance_.getInt(iface::PROP_SOURCE) << " fm "
         << instance_.getInt(iface::PROP_FM_ENABLE) << " frequency " << frequency << " amplitude "
         << instance_.getDouble(iface::PROP_AMPLITUDE) << " modFrequency "
         << instance_.getDouble(iface::PROP_MOD_FREQUENCY) << " modIndex "
         << instance_.getDouble(iface::PROP_MOD_INDEX) << " pitch " << triple.octave << " "
         << triple.semitone << " " << triple.cents << "; expected mute " << expected.mute
         << " source " << expected.signal.source << " fm " << expected.signal.fmEnabled
         << " frequency " << expected.signal.frequency << " amplitude " << expected.signal.amplitude
         << " modFrequency " << expected.signal.modFrequency << " modIndex "
         << expected.signal.modIndex << " pitch " << model_.pitch.octave << " "
         << model_.pitch.semitone << " " << model_.pitch.cents;
    fail(text.str());
  }
  if (!model_.pitchFormsAgree(frequency, triple)) {
    fail("Frequency and the pitch triple do not agree as the conversions define");
  }
  host_.calls.clear();
}

std::string OperationRunner::step(const Operation& op) {
  failure_.clear();
  host_.calls.clear();
  std::vector<ExpectedCallback> expected;
  switch (op.kind) {
    case OperationKind::setProperty:
      setProperty(op, expected);
      break;
    case OperationKind::getProperty:
      getProperty(op, expected);
      break;
    case OperationKind::stepProperty:
      stepProperty(op);
      break;
    case OperationKind::declareProperties:
      expected = model_.declare();
      instance_.table().declareProperties();
      break;
    case OperationKind::process:
      process(op);
      break;
    case OperationKind::reset:
      model_.reset();
      instance_.table().reset();
      break;
    case OperationKind::setSampleRate:
      model_.setSampleRate(op.word, op.side);
      instance_.table().setSampleRate(op.word, op.side);
      break;
    case OperationKind::setBufferLength:
      expected = model_.setBufferLength(op.word, op.side);
      instance_.table().setBufferLength(op.word, op.side);
      break;
    case OperationKind::requestPinType:
      requestPinType(op, expected);
      break;
  }
  // Both checks follow every kind of operation. Kinds that leave expected empty, such as reset and
  // process, thereby require that no callback arrived.
  checkCallbacks(expected);
  checkState();
  return failure_;
}

}  // namespace validator
