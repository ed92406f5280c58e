/*
 * Lists the language sections of a catalogue held in memory, reads the messages of one section and
 * refuses a catalogue whose sections are too short for the window. The readers all split lines
 * with LineCursor, so they agree on where a line ends. An offset given by listLanguages is what
 * readMessages needs to reach that section. Lines are cut as raw bytes and decoded afterwards, so
 * one position is one character.
 */
#include "catalogue/message_file.h"

#include "catalogue/cp1252.h"
#include "core/data_lookup.h"
#include "database/data_files.h"

#include <algorithm>
#include <utility>

namespace tavo {

namespace {

// Walks the file line by line; a line ends at CR LF, CR or LF, and a last line
// without an end counts too.
struct LineCursor {
  std::span<const std::uint8_t> file;
  std::size_t pos = 0;

  bool atEnd() const { return pos >= file.size(); }

  std::span<const std::uint8_t> next() {
    const std::size_t start = pos;
    while (pos < file.size() && file[pos] != '\r' && file[pos] != '\n') ++pos;
    const auto line = file.subspan(start, pos - start);
    // Testing CR and then LF takes CR LF as a single line end. Two LFs in a row still give an
    // empty line, which counts as a message.
    if (pos < file.size() && file[pos] == '\r') ++pos;
    if (pos < file.size() && file[pos] == '\n') ++pos;
    return line;
  }
};

bool isHeader(std::span<const std::uint8_t> line) { return !line.empty() && line[0] == '#'; }

std::string textOf(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t count) {
  // subspan must not start beyond the end, so a line too short for the wanted part gives an empty
  // text.
  if (from >= bytes.size()) return {};
  return decodeCp1252(bytes.subspan(from, std::min(count, bytes.size() - from)));
}

}  // namespace

std::vector<LanguageSection> listLanguages(std::span<const std::uint8_t> file) {
  std::vector<LanguageSection> sections;
  LineCursor cursor{file};
  while (!cursor.atEnd() && sections.size() < maxLanguages) {
    const std::size_t position = cursor.pos;
    const auto header = cursor.next();
    if (!isHeader(header)) continue;
    LanguageSection section;
    section.offset = static_cast<std::int32_t>(position);
    section.code = textOf(header, 1, 2);
    // The label line is consumed without a look at its first character, so one that begins with
    // "#" is not listed as a section.
    const auto label = cursor.atEnd() ? std::span<const std::uint8_t>{} : cursor.next();
    section.label = textOf(label, 0, 4);
    section.tooltip = textOf(label, 4, label.size());
    sections.push_back(std::move(section));
  }
  return sections;
}

const std::string& MessageTable::message(int n) const {
  // The result is a reference, so the empty text has to outlive the call.
  static const std::string none;
  if (n < 0 || n >= messageCount) return none;
  return messages[static_cast<std::size_t>(n)];
}

std::string MessageTable::joinMessages(int first, int last) const {
  std::string joined;
  for (int n = first; n <= last; ++n) {
    // A number outside the table adds an empty text here, so its CR LF still appears.
    joined += message(n);
    joined += "\r\n";
  }
  return joined;
}

MessageTable readMessages(std::span<const std::uint8_t> file, std::int32_t offset) {
  MessageTable table;
  if (offset < 0 || static_cast<std::size_t>(offset) >= file.size()) return table;
  LineCursor cursor{file, static_cast<std::size_t>(offset)};
  table.messages[0] = decodeCp1252(cursor.next());
  // Numbers are line positions: element 1 is the label line and message 2 the line below it.
  // Elements the section does not reach stay empty.
  for (std::size_t n = 1; n < table.messages.size() && !cursor.atEnd(); ++n) {
    const auto line = cursor.next();
    table.messages[n] = decodeCp1252(line);
    if (isHeader(line)) break;
  }
  return table;
}

Status<> checkCatalogue(std::span<const std::uint8_t> file) {
  const auto sections = listLanguages(file);
  if (sections.empty()) return fail("message.dat holds no language section");
  for (const auto& section : sections) {
    LineCursor cursor{file, static_cast<std::size_t>(section.offset)};
    cursor.next();  // the header
    // Counts the lines after the header, the label line as 1, just as readMessages numbers them. A
    // section with 130 such lines stops at last = 130 and fails; one with 131 passes, and what
    // follows is not looked at.
    int last = 0;
    while (last < lastWindowMessage && !cursor.atEnd() && !isHeader(cursor.next())) ++last;
    if (last < lastWindowMessage)
      return fail("message.dat: the section #" + section.code + " ends after message " +
                  std::to_string(last) + " of " + std::to_string(lastWindowMessage));
  }
  return Done{};
}

Result<std::filesystem::path> flagPicture(const std::filesystem::path& dir, const LanguageSection& section) {
  // The code is whatever two characters follow the "#" in the header, so a separator among them is
  // refused before the name is looked up.
  if (section.code.find_first_of("/\\") != std::string::npos)
    return fail("message.dat names the flag picture " + section.code + ".gif, with a folder in it");
  auto file = locateDataFile(dir, section.code + ".gif");
  if (!file) return fail(file.reason());
  return *file;
}

Result<std::vector<std::uint8_t>> loadCatalogue(const std::filesystem::path& dir) {
  const auto file = locateDataFile(dir, ownFilesMarker);
  if (!file) return fail(file.reason());
  auto bytes = readFileWhole(*file, maxCatalogueBytes);
  if (!bytes) return fail(bytes.reason());
  // The check runs on the bytes just read, so a caller that gets bytes can rely on messages up to
  // lastWindowMessage in each listed section.
  if (const Status<> whole = checkCatalogue(*bytes); !whole) return fail(whole.error());
  return std::move(*bytes);
}

}  // namespace tavo
