#include "tools/makedb/key_layout.h"

#include <algorithm>

namespace tavo::gen {

std::uint8_t randomKeyType(Prng& rng) {
  static const std::vector<std::uint8_t> types = {0, 0, 0, 0, 1, 64, 100, 107, 107, 121, 121, 127, 127, 255};
  return rng.pick(types);
}

KeyLayout makeKeyLayout(Prng& rng, const std::vector<std::uint8_t>& libraries, int recordCount, int keyed) {
  KeyLayout layout;
  // One device address for the whole set, as a real code set has.
  const std::uint8_t addressHigh = rng.byte();
  const std::uint8_t addressLow = rng.byte();
  for (int r = 0; r < recordCount; ++r) {
    const std::size_t libSlot = static_cast<std::size_t>(r) < libraries.size()
                                    ? static_cast<std::size_t>(r)
                                    : rng.below(static_cast<std::uint32_t>(libraries.size()));
    CodeRecord rec{libraries[libSlot], static_cast<std::uint8_t>(rng.range(1, 255)),
                   addressHigh,        addressLow,
                   rng.byte(),         rng.byte()};
    // Now and then a twin that differs only in the bytes that tell records apart.
    if (r > 0 && static_cast<std::size_t>(r) >= libraries.size() && rng.chance(25)) {
      rec = layout.records.back();
      rec[5] = static_cast<std::uint8_t>(rec[5] + 1 + rng.below(200));
    }
    while (std::ranges::find(layout.records, rec) != layout.records.end())
      rec[5] = static_cast<std::uint8_t>(rec[5] + 1);
    layout.records.push_back(rec);
  }

  layout.keys.resize(keyCount);
  int nextUnused = 0;
  for (int k = 0; k < keyCount; ++k) {
    KeySpec& key = layout.keys[static_cast<std::size_t>(k)];
    key.keyIndex = static_cast<std::uint8_t>(k + 1);
    key.data = rng.byte();
    key.type = randomKeyType(rng);
    const int keysLeft = keyCount - k;
    const int recordsLeft = recordCount - nextUnused;
    // Every record gets at least one key: take the unused ones first when the keys
    // would otherwise run out.
    const bool mustCode = recordsLeft > 0 && recordsLeft >= keysLeft;
    if (recordCount > 0 && (mustCode || rng.chance(keyed))) {
      key.coded = true;
      if (nextUnused < recordCount && (mustCode || rng.chance(50)))
        key.record = nextUnused++;
      else
        key.record = static_cast<int>(rng.below(static_cast<std::uint32_t>(std::max(nextUnused, 1))));
    }
  }
  return layout;
}

}  // namespace tavo::gen
