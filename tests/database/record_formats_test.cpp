// The record and line definitions: what the fixtures write by byte position
// reads back field by field, writing keeps the bytes the tool does not read,
// and which table lines a lookup can find.
#include "database/record_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/table_lines.h"
#include "tests/support/search_db.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RecordFormats, FixtureRecordsReadBackFieldByField) {
  const Bytes model = fixture::modelRecord({"KV-2170B", 0x1234, 7, 0x5678, 0x9A, false});
  const tavo::ModelRecord m = tavo::decodeModelRecord(model);
  EXPECT_EQ(m.brand, 0x1234);
  EXPECT_EQ(m.category, 7);
  EXPECT_EQ(m.modelKey, 0x5678);
  EXPECT_EQ(m.flags, 0x9A);
  EXPECT_TRUE(std::equal(m.name.begin(), m.name.end(), model.begin()));
  EXPECT_TRUE(std::ranges::equal(tavo::encode(m), model));

  const tavo::BrandRecord b = tavo::decodeBrandRecord(fixture::brandRecord({"CORVANTE", 0x0102}));
  EXPECT_EQ(b.linkedBrand, 0x0102);

  const tavo::CodeSetRecord c = tavo::decodeCodeSetRecord(fixture::codeSetRecord({0x4321, 1, 9, 0x0FFF}));
  EXPECT_EQ(c.modelKey, 0x4321);
  EXPECT_EQ(c.selector, 1);
  EXPECT_EQ(c.category, 9);
  EXPECT_EQ(c.codeNumber, 0x0FFF);
}

TEST(RecordFormats, WritingKeepsTheBytesTheToolDoesNotRead) {
  // tavo-makedb fills those bytes with noise before it writes the fields.
  tavo::CodeSetRecordBytes codeSet;
  codeSet.fill(0xEE);
  tavo::encodeInto(codeSet, tavo::CodeSetRecord{0x0102, 0, 3, 0x0A0B});
  tavo::CodeSetRecordBytes expected;
  expected.fill(0xEE);
  expected[0] = 0x02;  // model key low, selector, model key high
  expected[1] = 0x00;
  expected[2] = 0x01;
  expected[8] = 3;
  expected[14] = 0x0A;  // code number high ... low
  expected[22] = 0x0B;
  EXPECT_EQ(codeSet, expected);

  tavo::KeyRecordBytes key;
  key.fill(0xAA);
  const tavo::KeyRecord written{42, 0x0D05, 0x0201, 0x77, 121};
  tavo::encodeInto(key, written);
  for (const std::size_t unread : {0u, 3u, 4u, 6u, 8u, 9u}) EXPECT_EQ(key[unread], 0xAA) << "byte " << unread;
  const tavo::KeyRecord read = tavo::decodeKeyRecord(key);
  EXPECT_EQ(read.keyIndex, written.keyIndex);
  EXPECT_EQ(read.codeNumber, written.codeNumber);
  EXPECT_EQ(read.codeRecord, written.codeRecord);
  EXPECT_EQ(read.keyData, written.keyData);
  EXPECT_EQ(read.keyType, written.keyType);
}

TEST(TableLines, WhichLinesALookupCanFind) {
  const struct {
    const char* line;
    bool counts;
  } cases[] = {
      {"1,2,3,4", true},     {"1,2,3,4,5,6", true}, {"1,2,3,", false},  // field 3 empty
      {"1,2,3,\"\"", false},                         // only quotes: empty once they are dropped
      {"1,2,3,'x'", true},   {"1,2,3", false},       // no field 3
      {"", false},           {"\"1,2\",3,4", true},  // a comma separates, quoted or not
  };
  for (const auto& c : cases) EXPECT_EQ(tavo::lineCounts(c.line), c.counts) << c.line;
  EXPECT_FALSE(tavo::lineCounts(std::string(64, '\0')));  // a table of zeros
}

TEST(TableLines, FieldsByNameAndALineWrittenFromThem) {
  const tavo::LineFields fields = {"20", "NAME", "2", "3", "100", "0", "1", "5", "D41", "1999"};
  const tavo::LibraryDefinition lib = tavo::libraryDefinitionOf(fields);
  EXPECT_EQ(lib.key, "20");
  EXPECT_EQ(lib.headerHigh, "2");
  EXPECT_EQ(lib.headerLow, "3");
  EXPECT_EQ(lib.timing1, "100");
  EXPECT_EQ(lib.timing2, "0");
  EXPECT_EQ(lib.timingSet, "1");
  EXPECT_EQ(lib.bitPattern, "5");
  EXPECT_EQ(lib.data, "D41");
  // A short line leaves the fields it lacks empty.
  EXPECT_EQ(tavo::timingSetOf({"7", "1", "2"}).bytes[2], "");

  tavo::LineFields line;
  tavo::setField(line, tavo::libraryLine::headerLow, "3");
  tavo::setField(line, tavo::libraryLine::key, "20");
  EXPECT_EQ(tavo::joinFields(line), "20,,,3");
}

}  // namespace
