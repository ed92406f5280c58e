/*
 * Builds a small code database in memory and writes it out as the six files the image builder
 * reads. Tests start from an empty Database or from standardTables, add code sets and libraries,
 * and call write last. Key records refer to code records by number, so addCodeSet stores the code
 * record first and puts the number it gets into the key record. The library tables are plain text
 * that grows row by row below a heading.
 */
#include "tests/support/code_db.h"

#include "builder/image_format.h"
#include "core/hex.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace tavo::fixture {

// records must not be empty, as its size is the divisor. With three records, keys 1 and 4 both get
// the first.
std::vector<Key> keysUsing(const std::vector<CodeRecord>& records) {
  std::vector<Key> keys;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(keyCount); ++k)
    keys.push_back(
        {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k), 0, records[(k - 1) % records.size()]});
  return keys;
}

std::uint16_t Database::addCodeRecord(const CodeRecord& record) {
  const auto it = std::find(codeRecords.begin(), codeRecords.end(), record);
  // Numbers start at 1, because 0 in a key record means no code record: the first record found
  // gives 0 + 1.
  if (it != codeRecords.end()) return static_cast<std::uint16_t>(it - codeRecords.begin() + 1);
  codeRecords.push_back(record);
  return static_cast<std::uint16_t>(codeRecords.size());
}

// Written by byte position, apart from database/record_formats.h on purpose:
// an independent writer shows a field that the reader and tavo-makedb share
// misplaced.
void Database::addKeyRecord(int code, std::uint8_t key, std::uint16_t codeRecordNumber, std::uint8_t data,
                            std::uint8_t type) {
  std::array<std::uint8_t, 13> r{};
  r.fill(0xAA);  // bytes the builder does not read
  // Both numbers are split into bytes that do not lie together: code 0x1234 puts 0x12 in byte 2
  // and 0x34 in byte 7, record 0x0102 puts 0x02 in byte 5 and 0x01 in byte 10.
  r[1] = key;
  r[2] = static_cast<std::uint8_t>(code >> 8);
  r[7] = static_cast<std::uint8_t>(code & 0xFF);
  r[5] = static_cast<std::uint8_t>(codeRecordNumber & 0xFF);
  r[10] = static_cast<std::uint8_t>(codeRecordNumber >> 8);
  r[11] = data;
  r[12] = type;
  keyRecords.push_back(r);
}

void Database::addCodeSet(int code, const std::vector<Key>& keys) {
  for (const auto& k : keys) {
    const bool none = std::all_of(k.record.begin(), k.record.end(), [](std::uint8_t b) { return b == 0; });
    addKeyRecord(code, k.index, none ? 0 : addCodeRecord(k.record), k.data, k.type);
  }
}

// Adds one row to each table, so the headings must be there already. A trailing comma in fields
// leaves the last field empty.
void Database::addLibrary(int library, std::string_view enable, std::string_view fields) {
  const std::string key = std::to_string(library);
  newlib += key + "," + std::string(enable) + ",x,y\r\n";
  newzelLib += key + "," + std::string(fields) + "\r\n";
}

Database standardTables() {
  Database db;
  db.newlib = "LIB,ENABLED,NAME,NOTE\r\n";
  db.newzelLib = "LIB,NAME,F2,F3,F4,F5,TIM,BIT,DATA\r\n";
  db.addLibrary(1, "1", "ONE,2,3,100,0,1,1,");
  db.addLibrary(2, "1", "TWO,1,0,50.25,10,2,2,0A0B");
  db.addLibrary(3, "1", "THREE,0,1,1,2,1,3,D41");
  db.addLibrary(4, "1", "FOUR,0,2,3,4,2,4,D05D8A12");
  db.addLibrary(9, "0", "NINE,0,1,1,1,1,1,");
  db.addLibrary(114, "1", "MANY,1,1,1,1,1,1,");
  db.newzelTim = "SET,T1,T2,T3,T4,T5,T6,T7,T8\r\n1,1,2,3,4,5,6,7,8\r\n2,10,20,30,40,50,60,70,80\r\n";
  db.newzelBit = "KEY,P1,P2,P3,P4\r\n";
  // The key column is decimal and the fields are hexadecimal: key 1 gives "1,0111,0122,0133,0144".
  // patternBlock must return the same bytes.
  for (unsigned k : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 0x3Eu}) {
    const std::string kk = hexDigits(k, 2);
    db.newzelBit += std::to_string(k) + "," + kk + "11," + kk + "22," + kk + "33," + kk + "44\r\n";
  }
  return db;
}

std::array<std::uint8_t, 8> patternBlock(std::uint8_t k) { return {k, 0x11, k, 0x22, k, 0x33, k, 0x44}; }

Bytes codeFile(const std::vector<std::uint8_t>& header, const std::vector<Key>& keys) {
  Bytes file = header;
  for (const auto& k : keys) {
    file.insert(file.end(), {k.index, k.data, k.type});
    file.insert(file.end(), k.record.begin(), k.record.end());
  }
  return file;
}

// Records follow one another without separators, so code record 3 starts at byte 12. The folder
// must exist already.
void Database::write(const std::filesystem::path& dir) const {
  Bytes keys;
  for (const auto& r : keyRecords) keys.insert(keys.end(), r.begin(), r.end());
  Bytes codes;
  for (const auto& r : codeRecords) codes.insert(codes.end(), r.begin(), r.end());
  writeFile(dir / "zelr22.dat", keys);
  writeFile(dir / "zelr4.dat", codes);
  writeText(dir / "newlib.dat", newlib);
  writeText(dir / "newzel.lib", newzelLib);
  writeText(dir / "newzel.tim", newzelTim);
  writeText(dir / "newzel.bit", newzelBit);
}

}  // namespace tavo::fixture
