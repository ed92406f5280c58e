#include "database/entry_text.h"

namespace tavo {

std::string entryText(std::string_view typed) {
  const auto first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = typed.find_last_not_of(' ');
  std::string out(typed.substr(first, last - first + 1));
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace tavo
