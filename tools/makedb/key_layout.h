// The 84 keys of one code set: key index, key data byte, key type and code record,
// shared by the database code sets and the code files.
#pragma once

#include "builder/image_format.h"
#include "tools/makedb/prng.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tavo::gen {

using Bytes = std::vector<std::uint8_t>;
using CodeRecord = std::array<std::uint8_t, 6>;  // library, code value, code bytes

struct KeySpec {
  std::uint8_t keyIndex = 0;
  std::uint8_t data = 0;
  std::uint8_t type = 0;
  bool coded = false;  // record has a non-zero code value
  int record = -1;     // index into KeyLayout::records when coded
};

struct KeyLayout {
  std::vector<CodeRecord> records;  // distinct code records, in first-use order
  std::vector<KeySpec> keys;        // key indexes 1..84 in order
};

// Keys 1..84 whose coded keys use exactly recordCount distinct code records over
// the given libraries (each library at least once; recordCount >= libraries.size()).
// keyed: roughly how many keys in a hundred carry a code.
KeyLayout makeKeyLayout(Prng& rng, const std::vector<std::uint8_t>& libraries, int recordCount,
                        int keyed = 70);

// A key type: mostly without meaning, sometimes 107, 121 or 127.
std::uint8_t randomKeyType(Prng& rng);

}  // namespace tavo::gen
