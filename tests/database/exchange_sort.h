// The exchange sort written out literally, the reference the fast sort and
// the brand search are held against.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace reference {

inline void exchangeSort(std::vector<std::int32_t>& scores, std::vector<std::int32_t>& records) {
  for (std::size_t i = 0; i + 1 < scores.size(); ++i)
    for (std::size_t j = i; j < scores.size(); ++j)
      if (scores[j] < scores[i]) {
        std::swap(scores[i], scores[j]);
        std::swap(records[i], records[j]);
      }
}

}  // namespace reference
