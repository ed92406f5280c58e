#include "tests/doctor/json_value.h"

#include <cctype>
#include <cstdlib>

namespace tavo::test {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonValue> whole() {
    auto v = value();
    skipSpace();
    if (!v || at_ != text_.size()) return std::nullopt;
    return v;
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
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
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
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
          if (at_ + 4 > text_.size()) return std::nullopt;
          const std::string hex(text_.substr(at_, 4));
          char* end = nullptr;
          const long code = std::strtol(hex.c_str(), &end, 16);
          if (end != hex.c_str() + 4 || code > 0x7F) return std::nullopt;  // the tests need ASCII only
          out += static_cast<char>(code);
          at_ += 4;
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<JsonValue> number() {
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
