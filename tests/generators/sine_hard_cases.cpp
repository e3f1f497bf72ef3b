// Writes, for each centre, the doubles within 2^27 steps whose sine lies within 2^-26 of the
// spacing from a rounding midpoint, each with its distance as a fraction of the spacing (MPFR at
// 160 bits), the nearest first: tests/maths/sine/hard_cases.txt, the cases of hard_cases_test.cpp.
//
//   sine_hard_cases_search FILE The centres are the double nearest to pi/4,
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
constexpr double LISTED_BELOW = 0x1p-26;
constexpr int THREADS = 6;

void listAround(double centreArgument, std::FILE* out) {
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
  std::fprintf(out, "around %a\n", centreArgument);
  for (const auto& [distance, argument] : cases) {
    std::fprintf(out, "%a 2^%.2f\n", argument, std::log2(distance));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sine_hard_cases_search FILE\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(
      out,
      "# The doubles whose sine lies nearest a rounding midpoint around each centre, with\n"
      "# their distance from it as a fraction of the spacing; written by\n"
      "# sine_hard_cases_search (tests/generators).\n");
  for (const double centre : CENTRES) {
    listAround(centre, out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
