/*
 * Converts option text to numbers with std::from_chars, which ignores the locale and skips no
 * leading spaces. Both parsers drop one plus sign, require the whole text to be consumed, and
 * otherwise throw a UsageError that quotes the text as typed.
 */
#include "tool/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "tool/tool_error.h"

namespace {

// The text without one leading '+', which from_chars does not take.
std::string_view unsigned_(const std::string& text) {
  std::string_view view(text);
  // "+5" becomes "5", but "+-5" keeps its plus and is refused rather than read as -5; a lone "+"
  // is refused too.
  if (view.size() > 1 && view.front() == '+' && view[1] != '-') {
    view.remove_prefix(1);
  }
  return view;
}

}  // namespace

std::int64_t parseWhole(const std::string& option, const std::string& text, std::int64_t low,
                        std::int64_t high, const std::string& unit) {
  const std::string_view digits = unsigned_(text);
  std::int64_t value = 0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
  // from_chars stops at the first character it cannot use, so "12x" is not whole; on overflow it
  // still passes over all the digits.
  const bool whole = !digits.empty() && parsed.ptr == digits.data() + digits.size();
  if (whole && parsed.ec == std::errc() && value >= low && value <= high) {
    return value;
  }
  // The bounds are quoted only for a well-formed integer: "1.5" gets the message without them.
  const bool outOfRange =
      whole && (parsed.ec == std::errc::result_out_of_range || parsed.ec == std::errc());
  throw UsageError(option + ": expected a whole number of " + unit +
                   (outOfRange ? " from " + std::to_string(low) + " to " + std::to_string(high)
                               : std::string()) +
                   ", got " + text);
}

double parseDecimal(const std::string& option, const std::string& text,
                    const std::string& expected) {
  const std::string_view digits = unsigned_(text);
  double value = 0.0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::general);
  const bool number = !digits.empty() && parsed.ptr == digits.data() + digits.size();
  // from_chars also reads "inf" and "nan" without an error; isfinite turns them away.
  if (number && parsed.ec == std::errc() && std::isfinite(value)) {
    return value;
  }
  if (number && parsed.ec == std::errc::result_out_of_range) {
    // A number all the same, only too large or too small for a double; strtod says which.
    const std::string whole(digits);
    // 1e999 becomes infinity here, while 1e-999 becomes 0.
    const bool tooLarge = std::isinf(std::strtod(whole.c_str(), nullptr));
    throw UsageError(
        option + ": " + text + " is out of range: a number's magnitude is " +
        (tooLarge ? "at most 1.7976931348623157e+308" : "0 or at least 4.9406564584124654e-324"));
  }
  throw UsageError(option + ": expected " + expected + ", got " + text);
}
