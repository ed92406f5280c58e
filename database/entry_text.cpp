#include "database/entry_text.h"

namespace tavo {

namespace {
// The Windows-1252 capital of a byte, or the byte itself.
unsigned char capital(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);  // à..þ, not ÷
  switch (c) {
    case 0x9A:
      return 0x8A;  // š
    case 0x9C:
      return 0x8C;  // œ
    case 0x9E:
      return 0x8E;  // ž
    case 0xFF:
      return 0x9F;  // ÿ
    default:
      return c;
  }
}
}  // namespace

std::string entryText(std::string_view typed) {
  const auto first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = typed.find_last_not_of(' ');
  std::string out(typed.substr(first, last - first + 1));
  for (char& c : out) c = static_cast<char>(capital(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace tavo
