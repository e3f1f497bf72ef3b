/*
 * Finds the candidate with the fewest edits from a word, ignoring case, and words it as a hint.
 * Both sides are lowered before they are compared, but the candidate is returned in its own
 * spelling. An empty string stands for no match throughout, so the hint can be appended to a
 * message unconditionally.
 */
#include "tool/suggestion.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace {

std::string lowered(const std::string& text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// Insertions, deletions, substitutions and swaps of neighbours that turn one word into the other.
std::size_t editDistance(const std::string& a, const std::string& b) {
  // d[i][j] is the distance from the first i letters of a to the first j of b; row 0 and column 0
  // are pure insertions and deletions.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) {
    d[i][0] = i;
  }
  std::iota(d[0].begin(), d[0].end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swap counts as one edit: "ab" to "ba" gives 1, where two substitutions would give 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string nearestWord(const std::string& word, const std::vector<std::string>& candidates) {
  const std::string wanted = lowered(word);
  std::string best;
  std::size_t bestDistance = 0;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = editDistance(wanted, lowered(candidate));
    // The strict comparison keeps the earliest of equally near candidates, so their order matters.
    if (best.empty() || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  // Close enough: at most a third of the word wrong, and at least one letter in common.
  const std::size_t allowed = std::max<std::size_t>(1, std::max(wanted.size(), best.size()) / 3);
  // The longer word sets the limit: 9 letters allow 3 edits, 5 or fewer allow 1.
  return !best.empty() && bestDistance <= allowed ? best : std::string();
}

std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates) {
  const std::string nearest = nearestWord(word, candidates);
  return nearest.empty() ? std::string() : "; did you mean " + nearest + "?";
}
