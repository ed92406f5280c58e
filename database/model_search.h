// The model search (`searchModels`): the models of a brand that equal,
// contain or resemble the query, best first, at most 200 listed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/brand_choice.h"
#include "database/data_files.h"
#include "database/match_table.h"
#include "database/model_prefilter.h"
#include "database/model_records.h"

namespace tavo {

// Regions of the table, slots from 1: exact 1-9 (score 0), containing 10-209
// (score 1), similar 210 to size - 1 (edit distance + 1); the last slot is
// never filled; empty slots score 255.
inline constexpr std::int32_t firstContainingSlot = 10;
inline constexpr std::int32_t firstSimilarSlot = 210;
inline constexpr std::int32_t emptySlotScore = 255;
inline constexpr std::size_t maxListedModels = 200;
// Shorter queries (after trimming) are refused before a search.
inline constexpr std::size_t minModelQueryLength = 2;

// With fewer than 210 brands the table gets 410 slots: all three regions.
inline constexpr std::int32_t smallModelTableSize = 410;
// brandCount slots with 210 brands or more, smallModelTableSize below that.
std::int32_t modelTableSize(std::int16_t brandCount);

struct ModelListEntry {
  std::int32_t record = 0;  // record number in zelr1.dat
  std::int32_t score = 0;
  std::string name;  // the stored name, separators kept
};

struct ModelSearchResult {
  MatchTable table;                  // the sorted table, modelTableSize slots
  std::vector<ModelListEntry> list;  // modelList, at most 200 entries
};

// Searches the records of zelr1.dat held in zelr1 for modelQuery (already
// trimmed and in capitals), among the models of brand. how: the quick look that
// passes over most records unpacked (every way gives the same result).
ModelSearchResult searchModels(std::span<const std::uint8_t> zelr1, std::string_view modelQuery,
                               const BrandChoice& brand, std::int16_t brandCount,
                               NamePrefilter how = bestNamePrefilter());

// The same, reading zelr1.dat from dataDir in one sequential pass, block by
// block (a fresh buffer for the whole file costs more than the search).
DataFileResult<ModelSearchResult> searchModels(const std::filesystem::path& dataDir,
                                               std::string_view modelQuery, const BrandChoice& brand,
                                               std::int16_t brandCount,
                                               NamePrefilter how = bestNamePrefilter());

}  // namespace tavo
