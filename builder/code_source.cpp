/*
 * Maps a key source to its code number and back; a code file's path is lost on that round trip.
 */
#include "builder/code_source.h"

#include "builder/image_format.h"

namespace tavo {

std::int16_t codeNumberOf(const CodeSource& source) {
  if (const auto* set = std::get_if<DatabaseCodeSet>(&source)) return set->codeNumber;
  return codeFileNumber;
}

CodeSource codeSourceOfNumber(std::int16_t codeNumber) {
  if (codeNumber == codeFileNumber) return CodeFile{};
  return DatabaseCodeSet{codeNumber};
}

}  // namespace tavo
