// Small hand-made databases for the tests: records built byte by byte and
// written into a temporary folder.
#pragma once

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

using Bytes = std::vector<std::uint8_t>;

// A fresh temporary folder, removed with its contents.
using TempDir = tavo::test::TempDir;

struct Brand {
  std::string name;
  std::int32_t linked = 0;
};

struct Model {
  std::string name;
  std::int32_t brand = 1;
  std::uint8_t category = 0;
  std::int32_t key = 0;
  std::uint8_t flags = 0;  // byte 34
  bool empty = false;      // byte 29 = 255
};

struct CodeSetRecord {
  std::int32_t key = 0;
  std::uint8_t selector = 0;
  std::uint8_t category = 0;
  std::int32_t codeNumber = 0;
};

Bytes brandRecord(const Brand& b);
Bytes modelRecord(const Model& m);
Bytes codeSetRecord(const CodeSetRecord& c);

// The records one after the other.
template <class T, class F>
Bytes records(const std::vector<T>& items, F make) {
  Bytes out;
  for (const auto& item : items) {
    const Bytes r = make(item);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

using tavo::test::writeFile;
using tavo::test::writeText;

// Brands named "B1".."Bn" (enough of them gives the model table its three regions).
std::vector<Brand> numberedBrands(int n);

// Writes zelr3.dat, zelr1.dat, zelr8.dat and zelr2.dat (lines "CAT0".."CAT3").
void writeDatabase(const std::filesystem::path& dir, const std::vector<Brand>& brands,
                   const std::vector<Model>& models, const std::vector<CodeSetRecord>& codeSets = {});

}  // namespace fixture
