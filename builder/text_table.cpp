/*
 * Finds a line in a comma-separated table and turns its text fields into numbers. findLine cuts
 * the line into fields, and callers then read these with numericValue or hexValue, which take bad
 * text as 0 instead of failing. byteValue and timingWord make the range check afterwards and
 * return nothing for a number that does not fit. The functions share no state.
 */
#include "builder/text_table.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "database/table_lines.h"
#include "database/text_lines.h"

namespace tavo::table {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return i;
}

int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

double numericValue(std::string_view field) {
  std::size_t i = skipBlanks(field);
  bool negative = false;
  // The sign is taken here because std::from_chars does not accept a leading plus.
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  const std::size_t start = i;
  bool anyDigit = false;
  while (i < field.size() && isDigit(field[i])) ++i, anyDigit = true;
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && isDigit(field[i])) ++i, anyDigit = true;
  }
  if (!anyDigit) return 0.0;
  double value = 0.0;
  // Only the digits and point scanned above are handed over, so "1e5" reads as 1.
  const auto [end, ec] =
      std::from_chars(field.data() + start, field.data() + i, value, std::chars_format::fixed);
  // Infinity makes the range checks of byteValue and timingWord refuse the number.
  if (ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  (void)end;
  return negative ? -value : value;
}

std::optional<std::uint8_t> byteValue(double value) {
  const double r = std::nearbyint(value);
  // The check follows the rounding: 255.4 is taken as 255, while 255.5 rounds to 256 and is
  // refused. The negated form also refuses NaN.
  if (!(r >= 0.0 && r <= 255.0)) return std::nullopt;
  return static_cast<std::uint8_t>(r);
}

std::optional<std::uint16_t> timingWord(double value) {
  if (!(value >= 0.0 && value <= 8191.5)) return std::nullopt;
  // The limit 8191.5 gives 16383, or 0x3FFF, just below the flag bit. A value of 0.25 doubles to
  // 0.5, rounds to 0 and gets no flag.
  auto w = static_cast<std::uint16_t>(std::nearbyint(2.0 * value));
  if (w > 0) w = static_cast<std::uint16_t>(w + 0x4000);
  return w;
}

std::uint8_t hexValue(std::string_view digits) {
  unsigned value = 0;
  for (std::size_t i = skipBlanks(digits); i < digits.size() && hexDigit(digits[i]) >= 0; ++i)
    value = (value * 16 + static_cast<unsigned>(hexDigit(digits[i]))) & 0xFFu;
  return static_cast<std::uint8_t>(value);
}

std::vector<std::string> findLine(std::string_view tableText, std::int16_t key) {
  std::vector<std::string> fields(fieldCount);
  const auto lines = tavo::splitLines(tableText);
  for (std::size_t l = 1; l < lines.size(); ++l) {
    std::size_t n = 0;
    std::string current;
    for (const char c : lines[l]) {
      if (c == ',') {
        // The key is compared as a number, so "7", 07 and 7.0 all match 7. The text must be
        // cleared before leaving the loop, or the code after it would store it as field 0.
        if (n == 0 && numericValue(current) != key) {
          current.clear();
          break;
        }
        if (n < fieldCount) fields[n] = current;
        current.clear();
        ++n;
      } else if (c != '"' && c != '\'') {
        current += c;
      }
    }
    if (!current.empty() && n < fieldCount) fields[n] = current;
    if (numericValue(fields[keyField]) == key) break;
  }
  // Also clears what a line without commas may have left in field 0, so callers never see part of
  // a line.
  if (fields[requiredField].empty()) fields.assign(fieldCount, {});
  return fields;
}

}  // namespace tavo::table
