// Where the 84 keys of an image come from: a code set of the database, by its
// number, or a code file.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>

#include "database/code_number.h"

namespace tavo {

class DatabaseCodeSet;

// A code file (*.zel): 9-byte key records, perhaps after a header.
struct CodeFile {
  // None when the code number 4000 chose a code file without naming one (the
  // build then fails).
  std::optional<std::filesystem::path> codeFilePath;
  bool operator==(const CodeFile&) const = default;
};

using CodeSource = std::variant<DatabaseCodeSet, CodeFile>;

// A code number as zelr8.dat, the service mode and tavo's CODE give it: 4000
// stands for a code file, none named; any other number is a code set of the
// database. The only way to a DatabaseCodeSet.
CodeSource codeSourceOf(CodeNumber number);

// A code set of zelr22.dat: never the number 4000.
class DatabaseCodeSet {
 public:
  CodeNumber codeNumber() const { return number_; }
  bool operator==(const DatabaseCodeSet&) const = default;

 private:
  friend CodeSource codeSourceOf(CodeNumber number);
  explicit DatabaseCodeSet(CodeNumber number) : number_(number) {}
  CodeNumber number_;
};

// The code number the screens show and the image carries: a code file's is 4000.
std::int16_t codeNumberOf(const CodeSource& source);

}  // namespace tavo
