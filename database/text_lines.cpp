/*
 * Cuts text into lines in one scan; the public functions differ only in whether a lone LF ends a
 * line. readLines reads the file whole first, so a failed read leaves the caller's lines
 * untouched.
 */
#include "database/text_lines.h"

#include "database/data_files.h"

namespace tavo {

namespace {
std::vector<std::string> split(std::string_view text, bool loneLfEnds) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || (c == '\n' && loneLfEnds)) {
      lines.emplace_back(text.substr(start, i - start));
      // Steps onto the LF of a CR LF pair so that the next increment passes both: "a\r\nb"
      // continues at index 3.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  // Text that ends with a line end adds no empty last line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}
}  // namespace

std::vector<std::string> splitCrLines(std::string_view text) { return split(text, false); }

std::vector<std::string> splitLines(std::string_view text) { return split(text, true); }

bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
  const auto bytes = readWholeFile(file);
  if (!bytes) return false;
  lines = splitCrLines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  return true;
}

}  // namespace tavo
