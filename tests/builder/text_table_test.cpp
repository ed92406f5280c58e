// Reading the library tables: field values and the line lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "builder/text_table.h"

namespace tavo::table {
namespace {

// One row of the parsing table: a raw field text and the number it has to read as.
struct NumericCase {
  const char* field;
  double value;
};

// The rows fix the accepted form: blanks, one optional sign, digits and one point. Reading stops
// at the first character that does not fit, so "1.2.3" gives 1.2 and "1e3" gives 1, with no
// exponent. When no digit was read, as in "-" or "--3", the result is 0.
TEST(NumericValue, ReadsLeadingDecimalCharactersAfterBlanks) {
  const NumericCase cases[] = {
      {"12", 12},     {"  12", 12}, {"\t7", 7},       {"12abc", 12},  {"abc", 0},  {"", 0},
      {"-5", -5},     {"+5", 5},    {" -2.5x", -2.5}, {"3.75", 3.75}, {".5", 0.5}, {"5.", 5},
      {"1.2.3", 1.2}, {"-", 0},     {".", 0},         {"1 2", 1},     {"1e3", 1},  {"x12", 0},
      {"0x1F", 0},    {"--3", 0},   {"007", 7},       {"5-", 5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numericValue(c.field), c.value) << '"' << c.field << '"';
}

TEST(NumericValue, HugeNumberIsNotAByte) {
  // A 1 with 400 zeros lies far beyond the largest double, about 1.8e308, so the reader has to
  // give infinity.
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_TRUE(std::isinf(numericValue(huge)));
  // Infinity has to be refused before any conversion to an integer, because C++ leaves the
  // conversion of a double that does not fit undefined.
  EXPECT_FALSE(byteValue(numericValue(huge)));
  EXPECT_FALSE(byteValue(numericValue("-" + huge)));
}

// The limits apply to the rounded number: 255.4 becomes 255 and fits, 255.5 goes to the even 256
// and is refused. In the same way -0.4 becomes 0, but -0.6 becomes -1.
TEST(ByteValue, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  const struct {
    double value;
    std::optional<std::uint8_t> byte;
  } cases[] = {
      {0, 0},
      {255, 255},
      {2.5, 2},
      {3.5, 4},
      {0.5, 0},
      {1.4, 1},
      {-0.4, 0},
      {254.5, 254},
      {255.4, 255},
      {255.5, std::nullopt},
      {256, std::nullopt},
      {-1, std::nullopt},
      {-0.6, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(byteValue(c.value), c.byte) << c.value;
}

// A value is doubled, rounded with halves to even, and 0x4000 is added unless the result is 0:
// 50.25 gives 100.5, then 100, then 0x4064. Unlike byteValue, the limits apply before rounding:
// 8191.6 is refused although 16383.2 would round to 16383, and -0.1 is refused although it would
// round to 0.
TEST(TimingWord, DoublesRoundsAndFlags) {
  const struct {
    double value;
    std::optional<std::uint16_t> word;
  } cases[] = {
      {100, 0x40C8},  // C8 40 in the record
      {0, 0},
      {0.25, 0},
      {0.75, 0x4002},
      {1.25, 0x4002},
      {50.25, 0x4064},
      {50.75, 0x4066},
      {8191.5, 0x7FFF},
      {8191.6, std::nullopt},
      {8192, std::nullopt},
      {-0.1, std::nullopt},
      {-1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(timingWord(c.value), c.word) << c.value;
}

// One leading blank is skipped and either case is read. Reading ends at the first character that
// is no hexadecimal digit, so "4Z" is 4 and "Z4" is 0.
TEST(HexValue, ReadsLeadingHexadecimalDigits) {
  const struct {
    const char* digits;
    int value;
  } cases[] = {{"D4", 0xD4}, {"d4", 0xD4}, {"0A", 10}, {"FF", 255}, {"4Z", 4},
               {"Z4", 0},    {"", 0},      {"7", 7},   {" 7", 7},   {"G1", 0}};
  for (const auto& c : cases) EXPECT_EQ(hexValue(c.digits), c.value) << '"' << c.digits << '"';
}

// Pads the given texts with empty strings up to fieldCount, the size findLine returns. The index
// is not checked, so a list must not hold more than fieldCount texts.
std::vector<std::string> fieldsOf(std::initializer_list<const char*> texts) {
  std::vector<std::string> f(fieldCount);
  std::size_t i = 0;
  for (const char* t : texts) f[i++] = t;
  return f;
}

struct LookupCase {
  const char* name;
  std::string table;
  std::int16_t key;
  std::vector<std::string> fields;
};

// The first data line whose field 0 reads as the key ends the search, even when it yields nothing:
// "4,a,b," has an empty field 3, so the good line "4,x,y,z" after it is not reached.
TEST(FindLine, FollowsTheTableRules) {
  // A miss is a full-sized vector of empty strings, not an empty vector.
  const std::vector<std::string> none(fieldCount);
  const LookupCase cases[] = {
      {"plain line", "H\n1,a,b,c\n2,d,e,f\n", 2, fieldsOf({"2", "d", "e", "f"})},
      {"header line never used", "5,h,h,h\n1,a,b,c\n", 5, none},
      {"field 3 empty is never found", "H\n4,a,b,\n4,x,y,z\n", 4, none},
      {"line with only three fields", "H\n4,a,b\n", 4, none},
      {"quotes dropped wherever they stand", "H\n\"12\",'a',b\"c,\"d\"\n", 12,
       fieldsOf({"12", "a", "bc", "d"})},
      {"quoted comma still separates", "H\n3,\"a,b\",c,d\n", 3, fieldsOf({"3", "a", "b", "c", "d"})},
      {"nothing trimmed", "H\n3, a ,b , c\n", 3, fieldsOf({"3", " a ", "b ", " c"})},
      {"key by numeric value", "H\n 07.0xyz,a,b,c\n", 7, fieldsOf({" 07.0xyz", "a", "b", "c"})},
      {"decimal key does not match", "H\n7.5,a,b,c\n7,d,e,f\n", 7, fieldsOf({"7", "d", "e", "f"})},
      {"first matching line ends the search", "H\n6,a,b,c\n6,d,e,f\n", 6, fieldsOf({"6", "a", "b", "c"})},
      {"CR LF and CR ends", "H\r\n1,a,b,c\r2,d,e,f\r\n", 2, fieldsOf({"2", "d", "e", "f"})},
      {"last line without end", "H\n9,a,b,c", 9, fieldsOf({"9", "a", "b", "c"})},
      {"trailing comma stores nothing more", "H\n9,a,b,c,\n", 9, fieldsOf({"9", "a", "b", "c"})},
      {"empty middle field", "H\n9,,b,c\n", 9, fieldsOf({"9", "", "b", "c"})},
      {"missing key", "H\n1,a,b,c\n2,d,e,f\n", 3, none},
      {"empty table", "", 1, none},
      {"header only", "H\n", 1, none},
      {"negative key", "H\n-2,a,b,c\n", -2, fieldsOf({"-2", "a", "b", "c"})},
      // Key 0: after a first data line that does not match, field 0 is still empty,
      // and so reads as 0, which ends the search.
      {"key 0 stops after the first data line", "H\n5,a,b,c\n0,d,e,f\n", 0, none},
      {"key 0 on the first data line", "H\n0,d,e,f\n", 0, fieldsOf({"0", "d", "e", "f"})},
      {"text key reads as 0", "H\nabc,d,e,f\n", 0, fieldsOf({"abc", "d", "e", "f"})},
      {"line without comma is only field 0", "H\n8\n8,a,b,c\n", 8, none},
      {"line without comma that does not match", "H\n5\n8,a,b,c\n", 8, fieldsOf({"8", "a", "b", "c"})},
  };
  // Whole vectors are compared, so a stray text in a later field fails the case too.
  for (const auto& c : cases) EXPECT_EQ(findLine(c.table, c.key), c.fields) << c.name;
}

TEST(FindLine, KeepsFieldsUpTo20AndIgnoresTheRest) {
  std::string line = "1";
  // Field f holds f * 10, so a shifted field shows up at once: field 3 must be "30" and field 20
  // "200". Fields 21 to 25 must vanish.
  for (int f = 1; f <= 25; ++f) line += "," + std::to_string(f * 10);
  const auto fields = findLine("H\n" + line + "\n", 1);
  // This has to stop the test on failure, because the lines below index up to field 20.
  ASSERT_EQ(fields.size(), fieldCount);
  EXPECT_EQ(fields[3], "30");
  EXPECT_EQ(fields[20], "200");
}

}  // namespace
}  // namespace tavo::table
