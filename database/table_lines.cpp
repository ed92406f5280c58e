/*
 * Copies a split table line into a struct of its texts, and builds a line again from fields. The
 * struct makers all read through one bounds-checked helper, so a short line gives empty texts. No
 * text is checked or turned into a number here.
 */
#include "database/table_lines.h"

namespace tavo {

namespace {
std::string fieldOf(const LineFields& fields, std::size_t n) {
  return n < fields.size() ? fields[n] : std::string{};
}
}  // namespace

LibraryIndexEntry libraryIndexEntryOf(const LineFields& fields) {
  return {fieldOf(fields, libraryIndexLine::key), fieldOf(fields, libraryIndexLine::enabled)};
}

LibraryDefinition libraryDefinitionOf(const LineFields& fields) {
  namespace line = libraryLine;
  return {fieldOf(fields, line::key),        fieldOf(fields, line::headerHigh),
          fieldOf(fields, line::headerLow),  fieldOf(fields, line::timing1),
          fieldOf(fields, line::timing2),    fieldOf(fields, line::timingSet),
          fieldOf(fields, line::bitPattern), fieldOf(fields, line::data)};
}

TimingSet timingSetOf(const LineFields& fields) {
  TimingSet set{fieldOf(fields, timingLine::key), {}};
  for (std::size_t b = 0; b < timingLine::byteCount; ++b)
    set.bytes[b] = fieldOf(fields, timingLine::firstByte + b);
  return set;
}

BitPattern bitPatternOf(const LineFields& fields) {
  BitPattern pattern{fieldOf(fields, bitPatternLine::key), {}};
  for (std::size_t w = 0; w < bitPatternLine::wordCount; ++w)
    pattern.words[w] = fieldOf(fields, bitPatternLine::firstWord + w);
  return pattern;
}

bool lineCounts(std::string_view line) {
  std::size_t n = 0;
  bool filled = false;
  for (const char c : line) {
    if (c == ',') {
      // The comma ending the required field settles the answer, so the rest is not scanned:
      // 7,a,b,"",x gives false, as quotes alone do not fill field 3.
      if (n == requiredField) return filled;
      ++n;
    } else if (c != '"' && c != '\'' && n == requiredField) {
      filled = true;
    }
  }
  // Reached when no comma follows the required field: 7,a,b stops at n = 2 and fails.
  return n == requiredField && filled;
}

void setField(LineFields& fields, std::size_t n, std::string text) {
  // Only grows: setting field 3 of an empty line makes four fields, while later fields of a longer
  // line stay.
  if (fields.size() <= n) fields.resize(n + 1);
  fields[n] = std::move(text);
}

std::string joinFields(const LineFields& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += fields[i];
  }
  return line;
}

}  // namespace tavo
