/*
 * Looks the argument up in the calling thread's own table, which needs no lock, and calls
 * mpfrSine() on a miss.
 */
#include "tests/support/sine/reference_sine.h"

#include <cstdint>
#include <unordered_map>

#include "tests/support/sine/double_bits.h"
#include "tests/support/sine/mpfr_sine.h"

namespace {

// Enough for every argument of a sweep's tone; emptied when full.
constexpr std::size_t REMEMBERED = std::size_t{1} << 20;

}  // namespace

double referenceSine(double x) {
  thread_local std::unordered_map<std::uint64_t, double> remembered;
  // Keys are bits, so 0.0 and -0.0 stay apart and a NaN finds its entry.
  const auto found = remembered.find(bitsOf(x));
  if (found != remembered.end()) {
    return found->second;
  }
  if (remembered.size() >= REMEMBERED) {
    remembered.clear();
  }
  const double y = mpfrSine(x);
  remembered.emplace(bitsOf(x), y);
  return y;
}
