/*
 * Parses a text into a JsonValue tree by recursive descent and gives no value once something does
 * not fit. A Reader holds the text and one position in it; its value method looks at the next
 * character and hands over to the method for that kind, and arrays and objects call value again
 * for their parts. Each method that succeeds leaves the position just after what it read, and the
 * next one starts there. After a failure nothing is read again: the empty optional goes up through
 * the callers to parseJson.
 */
#include "tests/doctor/json_value.h"

#include <cctype>
#include <cstdlib>

namespace tavo::test {

namespace {

// Writes one code point in the shortest UTF-8 form, six bits to each byte after the first. U+20AC
// takes the three-byte branch: 0xE0 | 0x2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
void appendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonValue> whole() {
    auto v = value();
    skipSpace();
    // Text left over makes the whole fail: in "1 2" the position stops at 2 while the size is 3.
    if (!v || at_ != text_.size()) return std::nullopt;
    return v;
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Skips space even when the character is not there, so callers need not do it before
  // punctuation.
  bool take(char c) {
    skipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  std::optional<JsonValue> value() {
    skipSpace();
    if (at_ >= text_.size()) return std::nullopt;
    const char c = text_[at_];
    if (c == '{') return object();
    if (c == '[') return array();
    if (c == '"') {
      auto s = string();
      if (!s) return std::nullopt;
      return JsonValue{std::move(*s)};
    }
    if (word("true")) return JsonValue{true};
    if (word("false")) return JsonValue{false};
    if (word("null")) return JsonValue{nullptr};
    return number();
  }

  std::optional<std::string> string() {
    if (!take('"')) return std::nullopt;
    std::string out;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return out;
      // JSON wants control characters escaped, so a raw line break inside a string is refused.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (static_cast<unsigned char>(c) >= 0x80) {
        if (!character(static_cast<unsigned char>(c), out)) return std::nullopt;
        continue;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return std::nullopt;
      const char e = text_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          auto code = hex4();
          if (!code) return std::nullopt;
          if (*code >= 0xDC00 && *code <= 0xDFFF) return std::nullopt;  // a lone low surrogate
          if (*code >= 0xD800 && *code <= 0xDBFF) {
            if (!word("\\u")) return std::nullopt;
            const auto low = hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
            // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
          }
          appendUtf8(out, *code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    // The text ended before the closing quote.
    return std::nullopt;
  }

  std::optional<unsigned long> hex4() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    const std::string hex(text_.substr(at_, 4));
    // Checked digit by digit because strtoul alone would also take a leading space, a sign or 0x.
    for (const char h : hex)
      if (!std::isxdigit(static_cast<unsigned char>(h))) return std::nullopt;
    at_ += 4;
    return std::strtoul(hex.c_str(), nullptr, 16);
  }

  // A character of more than one byte: well-formed UTF-8 only, as JSON demands
  // (no overlong form, no surrogate, nothing past U+10FFFF).
  bool character(unsigned char lead, std::string& out) {
    // Counts the bytes that follow the lead; -1 marks 0x80 to 0xBF, which can only continue a
    // character.
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || lead > 0xF4 || at_ + static_cast<std::size_t>(more) > text_.size()) return false;
    // The mask narrows with the length: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
    unsigned long code = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
      const auto next = static_cast<unsigned char>(text_[at_ + static_cast<std::size_t>(i)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code that needs each length, indexed by more: C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    constexpr unsigned long least[] = {0, 0x80, 0x800, 0x10000};
    if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    out += static_cast<char>(lead);
    out.append(text_.substr(at_, static_cast<std::size_t>(more)));
    at_ += static_cast<std::size_t>(more);
    return true;
  }

  std::optional<JsonValue> number() {
    // strtod needs a closing zero byte, which a string_view does not promise, so the rest is
    // copied.
    const std::string rest(text_.substr(at_));
    char* end = nullptr;
    const double v = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return std::nullopt;
    at_ += static_cast<std::size_t>(end - rest.c_str());
    return JsonValue{v};
  }

  std::optional<JsonValue> array() {
    take('[');
    auto items = std::make_shared<JsonArray>();
    // The empty array is settled here, because after this point a value must follow each comma:
    // "[1,]" fails.
    if (take(']')) return JsonValue{items};
    do {
      auto v = value();
      if (!v) return std::nullopt;
      items->push_back(std::move(*v));
    } while (take(','));
    if (!take(']')) return std::nullopt;
    return JsonValue{items};
  }

  std::optional<JsonValue> object() {
    take('{');
    auto members = std::make_shared<JsonObject>();
    if (take('}')) return JsonValue{members};
    do {
      skipSpace();
      auto key = string();
      if (!key || !take(':')) return std::nullopt;
      auto v = value();
      if (!v || !members->emplace(std::move(*key), std::move(*v)).second)
        return std::nullopt;  // no key twice
    } while (take(','));
    if (!take('}')) return std::nullopt;
    return JsonValue{members};
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<JsonValue> parseJson(std::string_view text) { return Reader(text).whole(); }

}  // namespace tavo::test
