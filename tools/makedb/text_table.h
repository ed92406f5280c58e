// Writing the comma-separated library tables: CR LF lines, a header line first.
#pragma once

#include "tools/makedb/prng.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::gen {

class TextTable {
 public:
  explicit TextTable(std::string header) { addLine(header); }
  void addLine(const std::string& line) { text_ += line + "\r\n"; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A field in double quotes, single quotes or none, as the maker's tables mix them.
std::string quoted(Prng& rng, const std::string& field);

// A value in half units as text: 1125 gives "562.5", 200 gives "100".
std::string halves(int halfUnits);

}  // namespace tavo::gen
