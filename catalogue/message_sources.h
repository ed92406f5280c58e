// The editable sources of "message.dat": one UTF-8 text file per language, and
// the writer that turns them into the catalogue's Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// The numbers every language must hold, in the order they are written.
inline constexpr int firstMessage = 2;
inline constexpr int lastMessage = 138;

// One language as its source file gives it. Texts are UTF-8.
struct LanguageSource {
  std::string code;                     // two lower-case letters; also names the flag "xx.gif"
  std::string label;                    // at most 4 characters, printed beside the flag
  std::string name;                     // the language's own name, the flag's tooltip
  std::map<int, std::string> messages;  // message number -> text
};

struct ParsedSource {
  LanguageSource language;
  std::vector<std::string> errors;  // "line N: ..."; empty when the file is sound
};

// Reads one source file's text (see data/messages/README.md for the format).
ParsedSource parseLanguageSource(std::string_view text);

struct BuiltCatalogue {
  std::vector<std::uint8_t> bytes;  // the catalogue; meaningful only without errors
  std::vector<std::string> errors;
};

// The catalogue bytes: for each language in order a header "#" + code, the label
// line, then messages firstMessage to lastMessage; Windows-1252, CR LF, no empty
// line (an empty message is written as one blank).
BuiltCatalogue writeCatalogue(std::span<const LanguageSource> languages);

// Reads dir/languages.txt (the codes in section order) and dir/<code>.txt, and
// writes the catalogue from them.
BuiltCatalogue buildCatalogueFromSources(const std::filesystem::path& dir);

}  // namespace tavo
