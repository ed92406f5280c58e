// A small JSON reader for the tests: enough to read back what tavo doctor
// --json writes and to refuse what is not JSON.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavo::test {

struct JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = std::map<std::string, JsonValue>;

struct JsonValue {
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>,
               std::shared_ptr<JsonObject>>
      value;

  bool isObject() const { return std::holds_alternative<std::shared_ptr<JsonObject>>(value); }
  bool isArray() const { return std::holds_alternative<std::shared_ptr<JsonArray>>(value); }
  bool isString() const { return std::holds_alternative<std::string>(value); }
  bool isBool() const { return std::holds_alternative<bool>(value); }
  bool isNumber() const { return std::holds_alternative<double>(value); }
  const JsonObject& object() const { return *std::get<std::shared_ptr<JsonObject>>(value); }
  const JsonArray& array() const { return *std::get<std::shared_ptr<JsonArray>>(value); }
  const std::string& string() const { return std::get<std::string>(value); }
  bool boolean() const { return std::get<bool>(value); }
  double number() const { return std::get<double>(value); }
  // The member key of an object; throws when there is none.
  const JsonValue& operator[](const std::string& key) const { return object().at(key); }
};

// The value of the whole text; none when it is not one JSON value.
std::optional<JsonValue> parseJson(std::string_view text);

}  // namespace tavo::test
