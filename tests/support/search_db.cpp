#include "tests/support/search_db.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "database/packed_text.h"

namespace fixture {

namespace {
Bytes packed(std::string_view text, std::size_t bytes) {
  Bytes field = tavo::packText6(text, bytes);
  // An empty result counts as failure; going on would misplace every later field.
  if (field.empty()) throw std::invalid_argument("name does not pack: " + std::string(text));
  return field;
}

// Only the low 16 bits of a value survive the split into high and low.
std::uint8_t high(std::int32_t v) { return static_cast<std::uint8_t>((v >> 8) & 0xFF); }
std::uint8_t low(std::int32_t v) { return static_cast<std::uint8_t>(v & 0xFF); }
}  // namespace

// These writers place each field by its byte position, apart from
// database/record_formats.h on purpose: a field misplaced there would be read
// and written alike by the tool and tavo-makedb, and only a writer of its own
// shows it.
Bytes brandRecord(const Brand& b) {
  Bytes r = packed(b.name, 18);
  r.push_back(high(b.linked));
  r.push_back(low(b.linked));
  return r;
}

Bytes modelRecord(const Model& m) {
  Bytes r = packed(m.name, 30);
  // Overwrites the last byte of the packed name.
  if (m.empty) r[29] = 255;
  r.resize(36);
  r[30] = low(m.brand);
  r[31] = m.category;
  // The key's halves lie apart: 300 (0x012C) puts 1 here and 44 in byte 35.
  r[32] = high(m.key);
  r[33] = high(m.brand);
  r[34] = m.flags;
  r[35] = low(m.key);
  return r;
}

Bytes codeSetRecord(const CodeSetRecord& c) {
  Bytes r(24, 0xEE);  // bytes the tool does not read
  r[0] = low(c.key);
  r[1] = c.selector;
  r[2] = high(c.key);
  r[8] = c.category;
  r[14] = high(c.codeNumber);
  r[22] = low(c.codeNumber);
  return r;
}

std::vector<Brand> numberedBrands(int n) {
  std::vector<Brand> brands;
  for (int i = 1; i <= n; ++i) brands.push_back({"B" + std::to_string(i), 0});
  return brands;
}

void writeDatabase(const std::filesystem::path& dir, const std::vector<Brand>& brands,
                   const std::vector<Model>& models, const std::vector<CodeSetRecord>& codeSets) {
  // The folder must already exist; an empty list leaves an empty file.
  writeFile(dir / "zelr3.dat", records(brands, brandRecord));
  writeFile(dir / "zelr1.dat", records(models, modelRecord));
  writeFile(dir / "zelr8.dat", records(codeSets, codeSetRecord));
  writeText(dir / "zelr2.dat", "CAT0\r\nCAT1\r\nCAT2\r\nCAT3\r\n");
}

}  // namespace fixture
