// The quick look at packed model names: it never passes over a record the
// full comparison would list, the vector and portable looks pick the same
// records, and a search gives the same result whichever look it takes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "database/edit_distance.h"
#include "database/model_prefilter.h"
#include "database/model_search.h"
#include "database/packed_text.h"
#include "tests/support/search_db.h"

namespace {

using fixture::Bytes;
using tavo::NamePrefilter;

// Whether the search could put the name in a slot for the query (exact,
// containing or similar), the regions' room aside.
bool couldBeListed(const std::string& storedName, const std::string& query) {
  const std::string m = tavo::stripSeparators(storedName);
  const std::string q = tavo::stripSeparators(query);
  if (m == q) return true;
  if (q.empty() ? !m.empty() : m.find(q) != std::string::npos) return true;
  const std::size_t h = q.size() / 2;
  if (h < 3 || m.size() < q.size() || m.size() >= 3 * h || m.size() - q.size() >= h) return false;
  return static_cast<std::size_t>(tavo::editDistance(m, q)) < h;
}

// A name of up to 40 characters, most of them few and short so that queries
// find equal, containing and similar names.
std::string randomName(std::mt19937& rng) {
  static const std::string common = "AB12-. /";
  std::uniform_int_distribution<int> shape(0, 9);
  const int kind = shape(rng);
  const std::size_t length = kind == 0 ? std::uniform_int_distribution<std::size_t>(28, 40)(rng)
                                       : std::uniform_int_distribution<std::size_t>(0, 12)(rng);
  std::string name;
  for (std::size_t i = 0; i < length; ++i) {
    if (kind == 1)
      name.push_back(static_cast<char>(std::uniform_int_distribution<int>(32, 94)(rng)));
    else
      name.push_back(common[std::uniform_int_distribution<std::size_t>(0, common.size() - 1)(rng)]);
  }
  return name;
}

// The record of name, with random bytes past the name's end: only the groups
// up to the end count.
Bytes recordWithTail(const fixture::Model& model, std::mt19937& rng) {
  Bytes r = fixture::modelRecord(model);
  if (model.empty) return r;
  // Group n of the name lies in bits 6n..6n+5 counted from byte 29 down.
  const std::size_t firstFreeByte = (6 * (model.name.size() + 1) + 7) / 8;
  for (std::size_t i = firstFreeByte; i < 30; ++i) r[29 - i] = static_cast<std::uint8_t>(rng());
  return r;
}

struct RandomFile {
  std::vector<std::string> names;  // as stored
  std::vector<bool> empty;
  std::vector<std::int32_t> brands;
  Bytes bytes;
};

RandomFile randomFile(std::mt19937& rng, std::size_t count) {
  RandomFile file;
  for (std::size_t i = 0; i < count; ++i) {
    fixture::Model m{randomName(rng)};
    m.brand = std::uniform_int_distribution<std::int32_t>(1, 3)(rng);
    m.empty = rng() % 20 == 0;
    const Bytes r = recordWithTail(m, rng);
    file.names.push_back(tavo::unpackText6(std::span(r).first(30)));
    file.empty.push_back(r[29] == 255);  // a name of no character is stored so too
    file.brands.push_back(m.brand);
    file.bytes.insert(file.bytes.end(), r.begin(), r.end());
  }
  return file;
}

// A query near some name of the file: the name, a part of it, a few
// characters changed, or characters of its own.
std::string randomQuery(std::mt19937& rng, const RandomFile& file) {
  std::string q = file.names[std::uniform_int_distribution<std::size_t>(0, file.names.size() - 1)(rng)];
  switch (rng() % 5) {
    case 0:
      break;
    case 1:
      if (!q.empty()) q = q.substr(rng() % q.size(), 1 + rng() % 8);
      break;
    case 2:
      for (int edits = 1 + static_cast<int>(rng() % 2); edits > 0 && !q.empty(); --edits) {
        const std::size_t at = rng() % q.size();
        if (rng() % 2)
          q[at] = "AB12Z"[rng() % 5];
        else
          q.erase(at, 1);
      }
      break;
    case 3:
      q = std::string(2 + rng() % 8, "AB1"[rng() % 3]);
      break;
    default:
      q.clear();
      for (std::size_t n = 1 + rng() % 12; n > 0; --n) q.push_back("AB12-Z"[rng() % 6]);
  }
  return q;
}

std::vector<std::uint32_t> picked(NamePrefilter how, const std::string& query, std::int32_t brand,
                                  std::int32_t linked, const Bytes& bytes) {
  const std::string q = tavo::stripSeparators(query);
  const std::size_t h = q.size() / 2;
  const tavo::BrandChoice choice =
      brand == 0 ? tavo::BrandChoice{tavo::EveryBrand{}} : tavo::OneBrand{brand, linked};
  const tavo::ModelPrefilter filter(q, h >= 3, h, choice, how);
  std::vector<std::uint32_t> out;
  filter.pick(bytes, out);
  return out;
}

std::vector<NamePrefilter> looks() {
  std::vector<NamePrefilter> out{NamePrefilter::portable};
  if (tavo::available(NamePrefilter::vector)) out.push_back(NamePrefilter::vector);
  return out;
}

TEST(ModelPrefilter, NeverPassesOverANameTheSearchWouldList) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    // Not a multiple of eight records: the vector look leaves a rest.
    const RandomFile file = randomFile(rng, 300 + static_cast<std::size_t>(round));
    for (int trial = 0; trial < 25; ++trial) {
      const std::string query = randomQuery(rng, file);
      const std::int32_t brand = trial % 4 == 0 ? 2 : 0;
      for (const NamePrefilter how : looks()) {
        const auto out = picked(how, query, brand, brand == 0 ? 0 : 3, file.bytes);
        std::vector<bool> isPicked(file.names.size(), false);
        for (std::uint32_t i : out) isPicked[i] = true;
        for (std::size_t i = 0; i < file.names.size(); ++i) {
          const bool wanted = !file.empty[i] && (brand == 0 || file.brands[i] == 2 || file.brands[i] == 3);
          if (!wanted) {
            EXPECT_FALSE(isPicked[i]) << "record " << i << " is empty or of another brand";
            continue;
          }
          if (couldBeListed(file.names[i], query)) {
            EXPECT_TRUE(isPicked[i]) << "how " << static_cast<int>(how) << " query \"" << query
                                     << "\" name \"" << file.names[i] << "\"";
          }
        }
      }
    }
  }
}

TEST(ModelPrefilter, VectorAndPortableLooksPickTheSameRecords) {
  if (!tavo::available(NamePrefilter::vector)) GTEST_SKIP() << "no AVX-512 VBMI on this processor";
  std::mt19937 rng(11);
  for (int round = 0; round < 20; ++round) {
    const RandomFile file = randomFile(rng, 500 + static_cast<std::size_t>(round) * 7);
    for (int trial = 0; trial < 30; ++trial) {
      const std::string query = randomQuery(rng, file);
      const std::int32_t brand = trial % 3 == 0 ? 1 : 0;
      EXPECT_EQ(picked(NamePrefilter::vector, query, brand, 0, file.bytes),
                picked(NamePrefilter::portable, query, brand, 0, file.bytes))
          << "query \"" << query << "\"";
    }
  }
}

TEST(ModelPrefilter, QueriesItCannotJudgePickEveryRecordOfTheBrand) {
  // Lower-case letters and '_' are never stored in a name; an empty query
  // (separators only) is contained in every name.
  const Bytes bytes = fixture::records(std::vector<fixture::Model>{{"KV21"}, {"XYZ"}, {"", 1, 0, 0, 0, true}},
                                       fixture::modelRecord);
  for (const std::string query : {"kv21", "KV_21", "--"})
    for (const NamePrefilter how : looks())
      EXPECT_EQ(picked(how, query, 0, 0, bytes), (std::vector<std::uint32_t>{0, 1})) << query;
}

TEST(ModelSearch, EveryLookGivesTheSameResult) {
  std::mt19937 rng(3);
  for (int round = 0; round < 12; ++round) {
    const RandomFile file = randomFile(rng, 2000);
    for (int trial = 0; trial < 10; ++trial) {
      const std::string query = randomQuery(rng, file);
      const tavo::BrandChoice brand =
          trial % 2 == 0 ? tavo::BrandChoice{tavo::EveryBrand{}} : tavo::OneBrand{1, 2};
      // 215 brands: the similar region has five slots and fills up.
      const auto reference = tavo::searchModels(file.bytes, query, brand, 215, NamePrefilter::off);
      for (const NamePrefilter how : looks()) {
        const auto result = tavo::searchModels(file.bytes, query, brand, 215, how);
        EXPECT_EQ(result.table.matchScores, reference.table.matchScores) << query;
        EXPECT_EQ(result.table.matchRecords, reference.table.matchRecords) << query;
        ASSERT_EQ(result.list.size(), reference.list.size()) << query;
        for (std::size_t i = 0; i < result.list.size(); ++i)
          EXPECT_EQ(result.list[i].name, reference.list[i].name);
      }
    }
  }
}

}  // namespace
