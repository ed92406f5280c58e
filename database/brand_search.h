// The brand search: exact lookup of the typed brand, else fuzzy ranking of
// every brand by edit distance and the list of close candidates.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/brand_choice.h"
#include "database/brand_table.h"
#include "database/data_files.h"
#include "database/match_table.h"

namespace tavo {

// 0 for an empty brandName; else the index (from 1) of the LAST brand whose
// stored name equals it exactly; -1 when none does.
std::int16_t findBrandExact(const std::vector<std::string>& brandNames, std::string_view brandName);

// The edit distance of every brand to brandName with its brand number, sorted
// by sortByScore (brandCount slots). Only a screen that shows the whole ranking
// needs it; the candidates alone come from findBrandCandidates.
MatchTable rankBrands(const BrandTable& table, std::string_view brandName);

// A brand at distance d is offered when d * d < L, L the length of the entry.
bool isBrandCandidate(std::int32_t distance, std::size_t entryLength);

struct BrandCandidate {
  std::int32_t distance = 0;
  std::int32_t brandNumber = 0;
  std::string name;  // the stored name
};

// The candidates of a ranked table, in its order (nearest first).
std::vector<BrandCandidate> brandCandidates(const BrandTable& table, const MatchTable& ranked,
                                            std::string_view brandName);

// The same list as brandCandidates(table, rankBrands(table, brandName), brandName)
// without ranking every brand: a name whose length differs from the entry's by
// d or more is at distance d or more, so most names are passed over unmeasured,
// and only the candidates are sorted (the exchange sort of the whole table,
// looked at through the scores that pass, is the exchange sort of those alone).
std::vector<BrandCandidate> findBrandCandidates(const BrandTable& table, std::string_view brandName);

struct BrandSearchResult {
  std::string brandName;  // the entry trimmed and in capitals; after a hit the stored name
  // Every brand for an empty entry, one brand for an exact hit; none when no
  // brand has the name: then the candidates (possibly none: the warning).
  std::optional<BrandChoice> brand;
  std::vector<BrandCandidate> candidates;
};

// Resolves the typed text against the brand table alone: an empty entry, the
// exact hit (linkedBrand not read yet), or the close brands.
BrandSearchResult findBrand(const BrandTable& table, std::string_view typed);

// `findBrand`, and for an exact hit the brand's record in zelr3.dat for its
// linked brand, which may fail.
DataFileResult<BrandSearchResult> searchBrand(const std::filesystem::path& dataDir, const BrandTable& table,
                                              std::string_view typed);

}  // namespace tavo
