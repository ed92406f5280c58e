// What the user typed, made ready for a search.
#pragma once

#include <string>
#include <string_view>

namespace tavo {

// The text without leading and trailing spaces, with a-z in capitals. Other
// bytes stay as they are (stored names hold no lower-case letters).
std::string entryText(std::string_view typed);

}  // namespace tavo
