// sortByScore: the exchange sort's exact permutation without its quadratic
// number of comparisons.
//
// Pass i of the exchange sort swaps position i with every later position whose
// score is below the score then at i. Those positions are the successive
// strict minima j1 < j2 < ... < jk after i, and the pass rotates them: the
// element at i moves to j1, the one at j1 to j2, ..., the one at jk to i. A min
// tree finds each next minimum ("first position after p scoring below v") in
// logarithmic time, so a pass costs a few steps per distinct score below the
// start's.
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "database/sort_by_score.h"

#include <algorithm>

namespace tavo {

namespace {

class MinTree {
 public:
  explicit MinTree(const std::vector<std::int32_t>& values) {
    while (leaves_ < values.size()) leaves_ *= 2;
    nodes_.assign(2 * leaves_, std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < values.size(); ++i) nodes_[leaves_ + i] = values[i];
    for (std::size_t n = leaves_ - 1; n >= 1; --n) nodes_[n] = std::min(nodes_[2 * n], nodes_[2 * n + 1]);
  }

  void set(std::size_t pos, std::int32_t value) {
    std::size_t n = leaves_ + pos;
    nodes_[n] = value;
    for (n /= 2; n >= 1; n /= 2) {
      const std::int32_t least = std::min(nodes_[2 * n], nodes_[2 * n + 1]);
      if (nodes_[n] == least) break;  // nothing above changes either
      nodes_[n] = least;
    }
  }

  // The least value of all.
  std::int32_t least() const { return nodes_[1]; }

  // The first position >= from whose value is below v; npos when none.
  std::size_t firstBelow(std::size_t from, std::int32_t v) const {
    if (from >= leaves_) return npos;
    std::size_t n = leaves_ + from;
    // Climb until a node to the right of from holds a smaller value.
    while (nodes_[n] >= v) {
      while (n & 1) n /= 2;  // a right child: its parent ends where it ends
      if (n == 0) return npos;
      ++n;
    }
    while (n < leaves_) {
      n *= 2;
      if (nodes_[n] >= v) ++n;
    }
    return n - leaves_;
  }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  std::size_t leaves_ = 1;
  std::vector<std::int32_t> nodes_;
};

}  // namespace

void sortByScore(std::vector<std::int32_t>& scores, std::vector<std::int32_t>& records) {
  const std::size_t n = scores.size();
  if (records.size() < n) records.resize(n);
  if (n < 2) return;
  MinTree tree(scores);
  std::vector<std::size_t> minima;
  const std::int32_t done = std::numeric_limits<std::int32_t>::max();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // The tree holds only the positions after i: its least value ends a chain.
    tree.set(i, done);
    const std::int32_t least = tree.least();
    minima.clear();
    for (std::int32_t v = scores[i]; v > least;) {
      const std::size_t p = tree.firstBelow(minima.empty() ? i + 1 : minima.back() + 1, v);
      minima.push_back(p);
      v = scores[p];
    }
    if (minima.empty()) continue;
    // Rotate: i -> j1 -> j2 -> ... -> jk -> i.
    std::int32_t carriedScore = scores[i];
    std::int32_t carriedRecord = records[i];
    for (std::size_t p : minima) {
      std::swap(carriedScore, scores[p]);
      std::swap(carriedRecord, records[p]);
      tree.set(p, scores[p]);
    }
    scores[i] = carriedScore;
    records[i] = carriedRecord;
  }
}

}  // namespace tavo
