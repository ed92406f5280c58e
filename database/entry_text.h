// What the user typed, made ready for a search.
#pragma once

#include <string>
#include <string_view>

namespace tavo {

// The text without leading and trailing spaces, in capitals. The text is in the
// database's 8-bit code page (Windows-1252), one byte a character, so lengths
// and edit distances count characters; accented small letters become their
// capitals too (stored names hold no small letters).
std::string entryText(std::string_view typed);

}  // namespace tavo
