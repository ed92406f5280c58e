#include "builder/code_source.h"

#include "builder/image_format.h"

namespace tavo {

std::int16_t codeNumberOf(const CodeSource& source) {
  if (const auto* set = std::get_if<DatabaseCodeSet>(&source)) return set->codeNumber().value();
  return codeFileNumber;
}

CodeSource codeSourceOf(CodeNumber number) {
  if (number.value() == codeFileNumber) return CodeFile{};
  return DatabaseCodeSet(number);
}

}  // namespace tavo
