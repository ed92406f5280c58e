// Code files (*.zel) for the service mode: 9-byte key records, the first of them
// a header when it starts with 0x00.
#pragma once

#include "tools/makedb/key_layout.h"
#include "tools/makedb/libraries.h"
#include "tools/makedb/plan.h"

#include <string>
#include <vector>

namespace tavo::gen {

struct CodeFile {
  CodeFilePlan plan;
  Bytes bytes;
};

inline constexpr int codeFileRecordSize = 9;
inline constexpr int codeFileMaxBytes = 765;

std::vector<CodeFile> makeCodeFiles(std::uint64_t seed, const LibraryPool& pool);

}  // namespace tavo::gen
