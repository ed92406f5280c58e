#include "tools/makedb/code_files.h"

#include "tools/makedb/code_sets.h"
#include "tools/makedb/prng.h"

#include <utility>

namespace tavo::gen {

namespace {

struct Recipe {
  const char* name;
  Fault fault;
  bool header;
  std::uint8_t timer;
  int keys;   // key records after the header
  int badAt;  // position of a record with a bad key index, -1: none
  std::uint8_t badKey;
  int extraBytes;  // bytes after the last whole record
};

const Recipe recipes[] = {
    {"full_header_timer.zel", Fault::none, true, 10, 84, -1, 0, 0},  // 765 bytes, the most accepted
    {"header_no_timer.zel", Fault::none, true, 0xFF, 30, -1, 0, 0},
    {"no_header.zel", Fault::none, false, 0xFF, 85, -1, 0, 0},  // 85 key records, one key twice
    {"single_key.zel", Fault::none, false, 0xFF, 1, -1, 0, 0},  // 9 bytes, the least accepted
    {"key_above_84.zel", Fault::badKeyIndex, false, 0xFF, 20, 12, 91, 0},
    {"key_zero.zel", Fault::badKeyIndex, true, 0xFF, 20, 7, 0, 0},
    {"odd_size.zel", Fault::fileSizeRefused, false, 0xFF, 5, -1, 0, 4},
    {"too_long.zel", Fault::fileSizeRefused, true, 0xFF, 85, -1, 0, 0},  // 774 bytes
    {"empty.zel", Fault::fileSizeRefused, false, 0xFF, 0, -1, 0, 0},
};

void append(Bytes& out, std::uint8_t keyIndex, std::uint8_t data, std::uint8_t type, const CodeRecord& rec) {
  out.push_back(keyIndex);
  out.push_back(data);
  out.push_back(type);
  out.insert(out.end(), rec.begin(), rec.end());
}

}  // namespace

std::vector<CodeFile> makeCodeFiles(std::uint64_t seed, const LibraryPool& pool) {
  Prng rng(seed, "code files");
  std::vector<CodeFile> files;
  for (const Recipe& r : recipes) {
    CodeFile file;
    file.plan.name = r.name;
    file.plan.fault = r.fault;
    file.plan.hasHeader = r.header;
    if (r.header) {
      file.plan.featureByte = static_cast<std::uint8_t>(rng.range(0, 3));
      file.plan.timer = r.timer;
      file.bytes = {0x00, 0, 0, 0, 0, 0, 0, file.plan.featureByte, file.plan.timer};
      for (std::size_t i = 1; i < 7; ++i) file.bytes[i] = rng.byte();  // not read
    }
    const int libraryCount = rng.range(1, 3);
    const auto libs = pickGoodLibraries(rng, pool, libraryCount, rng.chance(30));
    const KeyLayout layout = makeKeyLayout(rng, libs, rng.range(libraryCount, 6), 60);
    // Key records in a shuffled order; beyond 84 a key comes again (the later wins).
    std::vector<std::size_t> order(keyCount);
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    rng.shuffle(order);
    // The first key has a code, so that even a one-key file programs something.
    for (std::size_t i = 0; i < order.size(); ++i)
      if (layout.keys[order[i]].coded) {
        std::swap(order[0], order[i]);
        break;
      }
    for (int k = 0; k < r.keys; ++k) {
      const KeySpec& key = layout.keys[order[static_cast<std::size_t>(k % keyCount)]];
      const CodeRecord rec = key.coded ? layout.records[static_cast<std::size_t>(key.record)] : CodeRecord{};
      const std::uint8_t index = k == r.badAt ? r.badKey : key.keyIndex;
      append(file.bytes, index, key.data, key.type, rec);
    }
    for (int i = 0; i < r.extraBytes; ++i) file.bytes.push_back(rng.byte());
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace tavo::gen
