/*
 * Builds the bytes of a message catalogue from one UTF-8 text source per language.
 * buildCatalogueFromSources reads the list of languages, parses each source with
 * parseLanguageSource and, when no error was found, lets writeCatalogue lay out the sections.
 * Errors are gathered as texts rather than ending the work at the first, so one run reports many
 * of them. The bytes of a result are meant for use only when its error list is empty.
 */
#include "catalogue/message_sources.h"

#include "catalogue/cp1252.h"
#include "database/data_files.h"

#include <algorithm>
#include <optional>

namespace tavo {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// CR is taken off the end because linesOf splits at LF alone and leaves it there in files with CR
// LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A text in double quotes keeps its leading and trailing blanks; the quotes go.
std::string unquote(std::string_view s) {
  // The length test keeps a lone quote from serving as both the opening and the closing one.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return std::string(s);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The lines are views into text, which must outlive them. An LF at the very end adds no empty last
// line, but empty lines between others are kept so that line numbers stay right.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string where(std::size_t lineIndex, std::string_view what) {
  return "line " + std::to_string(lineIndex + 1) + ": " + std::string(what);
}

// Adds one catalogue line: the text in Windows-1252 and CR LF.
void appendLine(std::vector<std::uint8_t>& out, const std::string& text, const std::string& what,
                std::vector<std::string>& errors) {
  const auto bytes = encodeCp1252(text);
  if (!bytes) {
    errors.push_back(what + ": a character Windows-1252 cannot hold");
    return;
  }
  // A CR or LF inside a text would split it into two catalogue lines and shift the number of each
  // later message. Tabs are refused here as well.
  if (std::ranges::any_of(*bytes, [](std::uint8_t b) { return b < 0x20 || b == 0x7F; })) {
    errors.push_back(what + ": a control character");
    return;
  }
  out.insert(out.end(), bytes->begin(), bytes->end());
  out.push_back('\r');
  out.push_back('\n');
}

}  // namespace

ParsedSource parseLanguageSource(std::string_view text) {
  ParsedSource parsed;
  // A UTF-8 byte order mark would otherwise become part of the first key, or hide the "#" of a
  // first comment line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const auto lines = linesOf(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = trim(lines[i]);
    if (line.empty() || line.front() == '#') continue;
    std::size_t keyEnd = 0;
    while (keyEnd < line.size() && !isBlank(line[keyEnd])) ++keyEnd;
    const std::string_view key = line.substr(0, keyEnd);
    const std::string value = unquote(trim(line.substr(keyEnd)));
    if (std::ranges::all_of(key, isDigit)) {
      // The length limit keeps std::stoi from throwing on a number too long for an int. Leading
      // zeros count towards it: "012" is 12, but "0012" becomes -1.
      const int number = key.size() <= 3 ? std::stoi(std::string(key)) : -1;
      if (number < firstMessage || number > lastMessage) {
        parsed.errors.push_back(where(i, "message number " + std::string(key) + " out of range"));
      } else if (!parsed.language.messages.emplace(number, value).second) {
        // emplace does not replace, so the first text given for a number stays.
        parsed.errors.push_back(where(i, "message " + std::string(key) + " given twice"));
      }
    } else if (key == "code") {
      // Unlike a message, a repeated code, label or name is no error: the last one counts.
      parsed.language.code = value;
    } else if (key == "label") {
      parsed.language.label = value;
    } else if (key == "name") {
      parsed.language.name = value;
    } else {
      parsed.errors.push_back(where(i, "unknown line \"" + std::string(key) + "\""));
    }
  }
  const auto& code = parsed.language.code;
  if (code.size() != 2 || !std::ranges::all_of(code, [](char c) { return c >= 'a' && c <= 'z'; })) {
    parsed.errors.push_back("the language code must be two lower-case letters");
  }
  if (parsed.language.name.empty()) parsed.errors.push_back("the language name is missing");
  for (int n = firstMessage; n <= lastMessage; ++n) {
    if (!parsed.language.messages.contains(n)) {
      parsed.errors.push_back("message " + std::to_string(n) + " is missing");
    }
  }
  return parsed;
}

// Each section is a header line, a label line and the messages in ascending order. readMessages
// numbers messages by line position, so a line left out because of an error shifts those after it;
// the bytes then no longer match the numbers, and the caller must look at errors first.
BuiltCatalogue writeCatalogue(std::span<const LanguageSource> languages) {
  BuiltCatalogue built;
  auto& out = built.bytes;
  for (const auto& language : languages) {
    const std::string prefix = "language " + language.code;
    appendLine(out, "#" + language.code, prefix + ", header", built.errors);
    // The length is counted in Windows-1252 bytes, as listLanguages cuts the label there. In UTF-8
    // an accented letter would count twice.
    const auto labelBytes = encodeCp1252(language.label);
    if (labelBytes && labelBytes->size() > 4) {
      built.errors.push_back(prefix + ": the label has more than 4 characters");
    }
    std::string label = language.label;
    // Blanks fill the label to 4 characters, so that the name begins at the fifth, where
    // listLanguages takes the tooltip from: "EN" gets two blanks, an empty label four. The min
    // keeps the unsigned subtraction from wrapping when the label is too long.
    if (labelBytes) label.append(4 - std::min<std::size_t>(4, labelBytes->size()), ' ');
    // readMessages and checkCatalogue would take such a label line for the next header and end the
    // section there.
    if (label.starts_with('#')) built.errors.push_back(prefix + ": the label begins with #");
    appendLine(out, label + language.name, prefix + ", label line", built.errors);
    for (int n = firstMessage; n <= lastMessage; ++n) {
      const std::string what = prefix + ", message " + std::to_string(n);
      const auto found = language.messages.find(n);
      if (found == language.messages.end()) {
        built.errors.push_back(what + " is missing");
        continue;
      }
      // A line beginning with "#" would start a new section.
      if (found->second.starts_with('#')) built.errors.push_back(what + " begins with #");
      // An empty text is written as one blank, so its line is never empty.
      appendLine(out, found->second.empty() ? std::string(" ") : found->second, what, built.errors);
    }
  }
  return built;
}

// The order of the codes in languages.txt becomes the order of the sections. Without that file
// nothing can be built, so its absence ends the work at once.
BuiltCatalogue buildCatalogueFromSources(const std::filesystem::path& dir) {
  BuiltCatalogue failed;
  const auto readText = [&failed, &dir](const std::string& name) -> std::optional<std::string> {
    // A file that is not found and one that cannot be read give the same error text.
    const auto file = findDataFile(dir, name);
    const auto bytes = file.empty() ? std::nullopt : readWholeFile(file);
    if (!bytes) {
      failed.errors.push_back("cannot read " + (dir / name).string());
      return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
  };
  const auto order = readText("languages.txt");
  if (!order) return failed;
  std::vector<LanguageSource> languages;
  for (const auto line : linesOf(*order)) {
    const auto code = trim(line);
    if (code.empty() || code.front() == '#') continue;
    const std::string file = std::string(code) + ".txt";
    const auto text = readText(file);
    // readText has already noted the error, so the remaining languages are still read and checked.
    if (!text) continue;
    auto parsed = parseLanguageSource(*text);
    for (const auto& error : parsed.errors) failed.errors.push_back(file + ", " + error);
    // The code inside a source must equal the name it is listed under, since the section header is
    // written from the code inside.
    if (parsed.language.code != code)
      failed.errors.push_back(file + ": its code is not " + std::string(code));
    languages.push_back(std::move(parsed.language));
  }
  if (languages.empty()) failed.errors.push_back("no language listed in languages.txt");
  // writeCatalogue runs only on sources that parsed without error; what it finds itself, such as a
  // label that is too long, comes back in its own error list.
  if (!failed.errors.empty()) return failed;
  return writeCatalogue(languages);
}

}  // namespace tavo
