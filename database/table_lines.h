// The lines of the library tables (newlib.dat, newzel.lib, newzel.tim,
// newzel.bit), field by field: which field of a line holds what, each line as a
// struct of its fields' texts, and a line put together from its fields
// (tavo-makedb writes through the same numbers). Field 0 is the line's key;
// fields the tool does not read (names, years) have no number here.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// Every table: field 0 is the key, and a line counts only when its field 3 is
// not empty.
inline constexpr std::size_t keyField = 0;
inline constexpr std::size_t requiredField = 3;

// newlib.dat: which libraries may be used.
namespace libraryIndexLine {
inline constexpr std::size_t key = keyField;  // library number
inline constexpr std::size_t enabled = 1;     // numeric value 0: not enabled
}  // namespace libraryIndexLine

// newzel.lib: the library definitions.
namespace libraryLine {
inline constexpr std::size_t key = keyField;  // library number
inline constexpr std::size_t headerHigh = 2;  // x 16 + headerLow: the record's byte 1
inline constexpr std::size_t headerLow = 3;   // a line counts only when this field is not empty
inline constexpr std::size_t timing1 = 4;
inline constexpr std::size_t timing2 = 5;
inline constexpr std::size_t timingSet = 6;   // key of a newzel.tim line
inline constexpr std::size_t bitPattern = 7;  // key of a newzel.bit line
inline constexpr std::size_t data = 8;        // hexadecimal digits, pattern directives first
}  // namespace libraryLine

// newzel.tim: timing sets, eight byte values.
namespace timingLine {
inline constexpr std::size_t key = keyField;
inline constexpr std::size_t firstByte = 1;
inline constexpr std::size_t byteCount = 8;
}  // namespace timingLine

// newzel.bit: bit pattern blocks, four fields of four hexadecimal digits.
namespace bitPatternLine {
inline constexpr std::size_t key = keyField;
inline constexpr std::size_t firstWord = 1;
inline constexpr std::size_t wordCount = 4;
}  // namespace bitPatternLine

// A found line's fields as texts (quotes dropped); a missing field is empty.
using LineFields = std::vector<std::string>;

struct LibraryIndexEntry {
  std::string key;
  std::string enabled;
};

struct LibraryDefinition {
  std::string key;
  std::string headerHigh;
  std::string headerLow;
  std::string timing1;
  std::string timing2;
  std::string timingSet;
  std::string bitPattern;
  std::string data;
};

struct TimingSet {
  std::string key;
  std::array<std::string, timingLine::byteCount> bytes;
};

struct BitPattern {
  std::string key;
  std::array<std::string, bitPatternLine::wordCount> words;
};

LibraryIndexEntry libraryIndexEntryOf(const LineFields& fields);
LibraryDefinition libraryDefinitionOf(const LineFields& fields);
TimingSet timingSetOf(const LineFields& fields);
BitPattern bitPatternOf(const LineFields& fields);

// Whether a line of a table counts for a lookup: its required field, with
// quotes dropped and every comma separating, is not empty.
bool lineCounts(std::string_view line);

// Puts text into field n of a line being written, adding empty fields before it.
void setField(LineFields& fields, std::size_t n, std::string text);

// The fields of a line joined by commas, each as it stands (quotes and all).
std::string joinFields(const LineFields& fields);

}  // namespace tavo
