// Names and values are bytes: a folder name need not be UTF-8 and may hold
// control characters. These turn them into text that a terminal or a JSON
// parser takes safely.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavo {

// The length of the well-formed UTF-8 sequence at the start of bytes (1 to 4);
// 0 when bytes starts with a byte that is not one, or is empty.
std::size_t utf8SequenceLength(std::string_view bytes);

// bytes for a terminal, as `ls -b` and git show a name: a backslash, the C0
// and C1 control characters (escape sequences among them) and every byte that
// is not part of UTF-8 are written as \\, \t, \n, \r or \ooo (octal); the rest
// stays as it is.
std::string escapedForTerminal(std::string_view bytes);

// A JSON string literal, quotes included, that every JSON parser reads: UTF-8
// stays, control characters are \u escapes, and a byte that is not part of
// UTF-8 is the \u escape of its Latin-1 reading (0xE9 gives \u00e9).
std::string jsonString(std::string_view bytes);

}  // namespace tavo
