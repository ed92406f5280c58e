// The exchange-order sort of the search tables.
#pragma once

#include <cstdint>
#include <vector>

namespace tavo {

// Ascending exchange sort of scores, records following (records is made at
// least as long as scores); equal scores end in the exact order the exchange
// sort gives (not stable): 2 1 1 0 with A B C D gives 0 1 1 2 with D C B A.
void sortByScore(std::vector<std::int32_t>& scores, std::vector<std::int32_t>& records);

}  // namespace tavo
