// Any bytes as message.dat, and as text for the Windows-1252 conversions: the
// language list, every section and the catalogue check must stay within the
// file, and the code page must give back what it decoded.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/cp1252.h"
#include "catalogue/message_file.h"
#include "fuzz/fuzz_check.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);

  const auto sections = tavo::listLanguages(file);
  check(sections.size() <= tavo::maxLanguages);
  for (const auto& section : sections) {
    check(section.offset >= 0 && static_cast<std::size_t>(section.offset) < size);
    const auto table = tavo::readMessages(file, section.offset);
    check(table.message(0).starts_with("#"));
    (void)table.joinMessages(0, tavo::messageCount);
  }
  const auto checked = tavo::checkCatalogue(file);
  check(checked.ok() || checked.reason().find("message.dat") != std::string::npos);
  if (sections.empty()) check(!checked.ok());

  // Every byte has a character: decoding then encoding is the identity.
  const std::string utf8 = tavo::decodeCp1252(file);
  const auto back = tavo::encodeCp1252(utf8);
  check(back && std::equal(back->begin(), back->end(), file.begin(), file.end()));

  // The bytes as typed UTF-8: one byte or '?' for each character, and valid
  // UTF-8 of the code page's characters comes back unchanged.
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  const std::string bytes = tavo::toCp1252(typed);
  check(bytes.size() <= size);
  if (const auto encoded = tavo::encodeCp1252(typed)) check(tavo::fromCp1252(bytes) == typed);
  return 0;
}
