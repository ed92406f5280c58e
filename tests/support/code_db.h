// Small code databases written by hand into a temporary folder, for the image
// builder's tests, benchmark and fuzzer.
#pragma once

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::fixture {

using Bytes = std::vector<std::uint8_t>;
// Library number, code value, four code bytes.
using CodeRecord = std::array<std::uint8_t, 6>;

// A fresh temporary folder, removed with its contents.
using TempDir = tavo::test::TempDir;

struct Key {
  std::uint8_t index;
  std::uint8_t data;
  std::uint8_t type;
  CodeRecord record;  // all zero: the key record points to no code record
};

// The 84 keys 1..84: key k has data byte k, key type 0 and the code record
// records[(k - 1) % records.size()].
std::vector<Key> keysUsing(const std::vector<CodeRecord>& records);

struct Database {
  std::vector<std::array<std::uint8_t, 13>> keyRecords;  // zelr22.dat
  std::vector<CodeRecord> codeRecords;                   // zelr4.dat
  std::string newlib, newzelLib, newzelTim, newzelBit;   // library tables

  // Appends the code record to zelr4.dat unless an equal one is there; its number.
  std::uint16_t addCodeRecord(const CodeRecord& record);
  // One zelr22.dat record.
  void addKeyRecord(int code, std::uint8_t key, std::uint16_t codeRecordNumber, std::uint8_t data,
                    std::uint8_t type);
  // One key record per key; a key whose record is all zero points to none.
  void addCodeSet(int code, const std::vector<Key>& keys);
  // A library with an enable flag and its newzel.lib fields 1..8 (F1,...,F8).
  void addLibrary(int library, std::string_view enable, std::string_view fields);

  void write(const std::filesystem::path& dir) const;
};

// Tables holding:
//   libraries 1, 2, 3, 4 and 114 enabled, 9 present but not enabled;
//   library 1: F2 2, F3 3, F4 100, F5 0, timing set 1, bit pattern 1, F8 empty;
//   library 2: F2 1, F3 0, F4 50.25, F5 10, timing set 2, bit pattern 2, F8 0A0B;
//   library 3: timing set 1, bit pattern 3, F8 D41;
//   library 4: timing set 2, bit pattern 4, F8 D05D8A12;
//   timing sets 1 (1..8) and 2 (10,20..80);
//   bit patterns 1..10 and 0x3E: key k gives the block k1 k2 k3 k4 for fields
//   "kk11", "kk22", "kk33", "kk44" (kk = k in two hexadecimal digits).
Database standardTables();

// The block of bit pattern key k in standardTables().
std::array<std::uint8_t, 8> patternBlock(std::uint8_t k);

// A code file: the header record (when given), then one 9-byte record per key.
Bytes codeFile(const std::vector<std::uint8_t>& header, const std::vector<Key>& keys);

using tavo::test::writeFile;
using tavo::test::writeText;

}  // namespace tavo::fixture
