// Helpers of the generator tests: a scratch folder, running tavo-makedb, and the
// key records of a code set.
#pragma once

#include "tests/support/temp_dir.h"

#include "tools/makedb/makedb.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace gentest {

// A fresh temporary folder, removed with its contents.
using ScratchDir = tavo::test::TempDir;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs build/bin/tavo-makedb with the arguments (each quoted for the shell).
RunResult runMakedb(const std::vector<std::string>& args, const ScratchDir& scratch);

// Record r (from 1) of zelr1.dat.
std::span<const std::uint8_t, 36> modelRecord(std::span<const std::uint8_t> zelr1, std::int32_t r);
inline std::int32_t modelCount(std::span<const std::uint8_t> zelr1) {
  return static_cast<std::int32_t>(zelr1.size() / 36);
}

std::span<const std::uint8_t> fileOf(const tavo::gen::Database& db, std::string_view name);

struct KeyRecord {
  std::uint8_t keyIndex = 0;
  std::uint16_t codeRecord = 0;  // record number in zelr4.dat
  std::uint8_t type = 0;
};

// The zelr22.dat records of each code number, in file order.
std::map<std::int16_t, std::vector<KeyRecord>> keyRecordsByCode(std::span<const std::uint8_t> zelr22);

// Lines of a text table without the header, split at commas, quotes dropped.
std::vector<std::vector<std::string>> tableLines(std::span<const std::uint8_t> table);

}  // namespace gentest
