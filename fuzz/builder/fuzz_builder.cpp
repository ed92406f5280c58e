// Feeds hostile data files and code files to the image builder: every build must
// give no image or 448 bytes with a correct checksum, and never crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "builder/image_builder.h"
#include "builder/image_format.h"
#include "tests/support/code_db.h"

namespace {

using tavo::fixture::Bytes;

const tavo::fixture::TempDir& folder() {
  static const tavo::fixture::TempDir dir;
  return dir;
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto& dir = folder().path();
  // Hostile tables with a sound code file, or sound tables with a hostile code
  // file or hostile key and code record files.
  const bool hostileTables = in.ConsumeBool();
  const bool fromCodeFile = in.ConsumeBool();
  const auto code = in.ConsumeIntegral<std::int16_t>();
  Bytes feature = tavo::defaultFeatureBlock();
  if (in.ConsumeBool())
    feature = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 14));

  tavo::fixture::Database db = tavo::fixture::standardTables();
  db.addCodeSet(1, tavo::fixture::keysUsing({{1, 5, 0x11, 0x22, 0, 0}, {2, 6, 0x33, 0x44, 0, 0}}));
  db.write(dir);
  Bytes codeFile = tavo::fixture::codeFile({0, 0, 0, 0, 0, 0, 0, 0x42, 10},
                                           tavo::fixture::keysUsing({{4, 5, 0x11, 0x22, 0, 0}}));
  if (hostileTables) {
    for (const char* table : {"newlib.dat", "newzel.lib", "newzel.tim", "newzel.bit"})
      tavo::fixture::writeText(dir / table, in.ConsumeRandomLengthString(2048));
  } else if (fromCodeFile) {
    codeFile = bytesOf(in.ConsumeRemainingBytesAsString());
  } else {
    tavo::fixture::writeText(dir / "zelr4.dat", in.ConsumeRandomLengthString(4096));
    tavo::fixture::writeText(dir / "zelr22.dat", in.ConsumeRemainingBytesAsString());
  }
  tavo::fixture::writeFile(dir / "set.zel", codeFile);

  const Bytes before = feature;
  tavo::ImageBuilder builder(dir);
  // A code number the builder can be given: 1 to 32767.
  const auto number = tavo::CodeNumber::of(code);
  if (!fromCodeFile && !number) return 0;
  const tavo::CodeSource source =
      fromCodeFile ? tavo::CodeSource{tavo::CodeFile{dir / "set.zel"}} : tavo::codeSourceOf(*number);
  const auto built = builder.build(source, feature);

  if (!built) {
    if (built.error() == tavo::BuildFailure::none) std::abort();
    return 0;
  }
  const Bytes& image = *built;
  if (image.size() != tavo::imageSize) std::abort();
  unsigned sum = 0;
  for (std::size_t i = 0; i < 446; ++i) sum += image[i];
  sum &= 0xFFFFu;
  if (image[446] != (sum >> 8) || image[447] != (sum & 0xFF)) std::abort();
  if (!std::equal(feature.begin(), feature.end(), image.begin() + 4)) std::abort();
  // Only a code file may change the feature block, and only its bytes 0 to 2.
  if (!fromCodeFile && feature != before) std::abort();
  if (feature.size() > 3 && !std::equal(feature.begin() + 3, feature.end(), before.begin() + 3)) std::abort();
  return 0;
}
