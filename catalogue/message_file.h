// Reading "message.dat": one section per language, each a header line "#xx",
// a label line and the numbered messages.
#pragma once

#include "catalogue/message_names.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"

namespace tavo {

// Room for language sections in the catalogue (offsets 0 to 10).
inline constexpr std::size_t maxLanguages = 11;
// Elements of the message table (0 to 200).
inline constexpr int messageCount = 201;

// One language section as start-up lists it.
struct LanguageSection {
  std::int32_t offset = 0;  // byte position (from 0) where the header line begins
  std::string code;         // characters 2 and 3 of the header; the flag is code + ".gif"
  std::string label;        // characters 1 to 4 of the label line, printed beside the flag
  std::string tooltip;      // characters 5 to the end of the label line; empty when shorter
};

// The sections of the catalogue in file order, at most maxLanguages; lines before
// the first header are skipped. Each header's next line is taken as its label line.
// Texts are UTF-8. Whether the flag picture exists is for the caller to check.
std::vector<LanguageSection> listLanguages(std::span<const std::uint8_t> file);

// The messages of the chosen language.
struct MessageTable {
  std::array<std::string, messageCount> messages;  // UTF-8; element n is message n

  // Message n; the empty text for a number beyond the section or outside 0..200.
  const std::string& message(int n) const;
  const std::string& message(Msg m) const { return message(static_cast<int>(m)); }
  // Messages first to last, each followed by CR LF; empty when first > last.
  std::string joinMessages(int first, int last) const;
};

// The section whose header begins at offset: the header into element 0, then line by
// line into elements 1, 2, ... until the end of the file or until a line beginning
// with "#" (the next section's header, which is kept in the element after the last
// message), and never beyond element 200. An offset past the end gives empty texts.
MessageTable readMessages(std::span<const std::uint8_t> file, std::int32_t offset);

// The highest message number the window shows.
inline constexpr int lastWindowMessage = 138;

// Whether a catalogue can serve the window: it has a language section, and
// every section listLanguages gives holds messages 1 to lastWindowMessage
// before the next header or the end of the file. The failure is one line for
// the damaged-files report and names message.dat.
Status<> checkCatalogue(std::span<const std::uint8_t> file);

// Reads message.dat from dir and checks it as above: its bytes, or why it
// cannot be used.
Result<std::vector<std::uint8_t>> loadCatalogue(const std::filesystem::path& dir);

// The flag picture of a language, code + ".gif" in dir; why there is none,
// naming its full path (a code with a folder in it names no picture).
Result<std::filesystem::path> flagPicture(const std::filesystem::path& dir, const LanguageSection& section);

}  // namespace tavo
