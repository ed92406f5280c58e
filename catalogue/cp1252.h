// Windows-1252, the 8-bit code page of the message catalogue.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// Bytes in Windows-1252 as UTF-8. The five byte values the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same value.
std::string decodeCp1252(std::span<const std::uint8_t> bytes);

// UTF-8 text as Windows-1252 bytes; nothing when the text is not valid UTF-8 or
// holds a character the code page cannot hold.
std::optional<std::vector<std::uint8_t>> encodeCp1252(std::string_view utf8);

// UTF-8 text as a Windows-1252 byte string, with '?' for each character the
// code page cannot hold (what the user types, made ready for the database).
std::string toCp1252(std::string_view utf8);

// A Windows-1252 byte string as UTF-8.
std::string fromCp1252(std::string_view bytes);

}  // namespace tavo
