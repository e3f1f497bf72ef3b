// Lists, around each centre, the doubles within 2^27 steps whose sine lies nearest a rounding
// midpoint, each with its distance as a fraction of the spacing (MPFR at 160 bits), the nearest
// first: the source of hard_cases_test.cpp's cases. The centres are the double nearest to pi/4,
// where the exact path's reduced argument is near pi/4, and the one nearest to 32.5 pi/128,
// midway between two of the fast path's table points. Every sine there lies in [0.5, 1).
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr double CENTRES[] = {0x1.921fb54442d18p-1, 0x1.9868341953dccp-1};
constexpr std::int64_t REACH = std::int64_t{1} << 27;
constexpr double LISTED_BELOW = 0x1p-25;
constexpr int THREADS = 6;

void listAround(double centreArgument) {
  const std::uint64_t centre = std::bit_cast<std::uint64_t>(centreArgument);
  std::mutex found;
  std::vector<std::pair<double, double>> cases;  // distance, argument
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t) {
    threads.emplace_back([&, t] {
      mpfr_t x;
      mpfr_t y;
      mpfr_init2(x, 53);
      mpfr_init2(y, 160);
      std::vector<std::pair<double, double>> mine;
      for (std::int64_t k = -REACH + t; k < REACH; k += THREADS) {
        const double argument = std::bit_cast<double>(centre + static_cast<std::uint64_t>(k));
        mpfr_set_d(x, argument, MPFR_RNDN);
        mpfr_sin(y, x, MPFR_RNDN);
        // The sines lie in [0.5, 1), spaced 2^-53: the fraction of y 2^53 is 1/2 on a midpoint.
        mpfr_mul_2si(y, y, 53, MPFR_RNDN);
        mpfr_frac(y, y, MPFR_RNDN);
        mpfr_sub_d(y, y, 0.5, MPFR_RNDN);
        const double distance = std::fabs(mpfr_get_d(y, MPFR_RNDN));
        if (distance < LISTED_BELOW) {
          mine.emplace_back(distance, argument);
        }
      }
      mpfr_clear(x);
      mpfr_clear(y);
      const std::lock_guard<std::mutex> lock(found);
      cases.insert(cases.end(), mine.begin(), mine.end());
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  std::sort(cases.begin(), cases.end());
  std::printf("around %a:\n", centreArgument);
  for (const auto& [distance, argument] : cases) {
    std::printf("%a  2^%.2f\n", argument, std::log2(distance));
  }
}

}  // namespace

int main() {
  for (const double centre : CENTRES) {
    listAround(centre);
  }
  return 0;
}
