// Building from a code file: header, timer and key records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/builder/build_helpers.h"
#include "tests/support/code_db.h"

namespace tavo::fixture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The record starts with 0x00 and ends with the feature byte and the timer; the sevens between
// them are filler.
Bytes header(std::uint8_t feature, std::uint8_t timer) { return {0x00, 7, 7, 7, 7, 7, 7, feature, timer}; }

FeatureBlock featureWith(std::uint8_t first, std::uint8_t timerLow, std::uint8_t timerHigh) {
  FeatureBlock f{};
  f.fill(0xFF);
  f[0] = first;
  f[1] = timerLow;
  f[2] = timerHigh;
  return f;
}

class CodeFile : public ::testing::Test {
 protected:
  TempDir dir;
  // Must stay declared after dir, because members are initialised in order and this one uses dir's
  // path.
  std::filesystem::path file = dir.path() / "set.zel";

  void SetUp() override { standardTables().write(dir.path()); }

  BuildResult build(const Bytes& contents, FeatureBlock feature = defaultFeatureBlock()) {
    writeFile(file, contents);
    return buildImage(dir.path(), tavo::CodeFile{file}, feature);
  }
};

TEST_F(CodeFile, HeaderAndTimerRules) {
  const auto keys = keysUsing({{1, 1, 0x10, 0x20, 0, 0}});
  const struct {
    const char* name;
    Bytes head;           // empty: no header record
    FeatureBlock before;  // feature block handed in
    FeatureBlock after;   // feature block afterwards, and in the image
  } cases[] = {
      {"header timer 10 while none is set", header(0x42, 10), defaultFeatureBlock(),
       featureWith(0x42, 0xF0, 0x00)},
      {"header timer 200", header(0x01, 200), defaultFeatureBlock(), featureWith(0x01, 0xC0, 0x12)},
      {"header timer 0", header(0x01, 0), defaultFeatureBlock(), featureWith(0x01, 0x00, 0x00)},
      {"header without timer", header(0x42, 0xFF), defaultFeatureBlock(), featureWith(0x42, 0xFF, 0xFF)},
      {"user timer wins over the header's", header(0x42, 10), featureWith(0x00, 0x30, 0x00),
       featureWith(0x42, 0x30, 0x00)},
      {"timer bytes not both 0xFF count as set", header(0x42, 10), featureWith(0x00, 0xFF, 0x00),
       featureWith(0x42, 0xFF, 0x00)},
      {"no header: feature byte 0x00, timer kept",
       {},
       featureWith(0x55, 0x30, 0x00),
       featureWith(0x00, 0x30, 0x00)},
      {"no header, no timer", {}, featureWith(0x55, 0xFF, 0xFF), featureWith(0x00, 0xFF, 0xFF)},
  };
  for (const auto& c : cases) {
    const auto result = build(codeFile(c.head, keys), c.before);
    ASSERT_EQ(result.image.size(), imageSize) << c.name << ": " << describe(result.failure);
    EXPECT_EQ(result.feature, c.after) << c.name;
    EXPECT_EQ(fieldOf(result.image, imageLayout::featureBlock), Bytes(c.after.begin(), c.after.end()))
        << c.name;
    EXPECT_EQ(fieldOf(result.image, imageLayout::codeNumber), Bytes({0x00, 0x00, 0x04})) << c.name;
  }
}

TEST_F(CodeFile, WithoutHeaderTheFirstRecordIsAKeyAndLaterRecordsReplace) {
  auto keys = keysUsing({{1, 1, 0x10, 0x20, 0, 0}});
  keys.insert(keys.begin(), Key{1, 0x99, 0, {1, 1, 0x10, 0x20, 0, 0}});  // 85 records
  const auto result = build(codeFile({}, keys));
  ASSERT_EQ(result.image.size(), imageSize) << describe(result.failure);
  EXPECT_EQ(keyDataAt(result.image, 1, 1), 1);  // key 1 (slot 1): the later record
}

TEST_F(CodeFile, MissingKeysHaveNoCode) {
  auto keys = keysUsing({{1, 1, 0x10, 0x20, 0, 0}});
  keys.resize(10);  // keys 1..10 only
  const auto result = build(codeFile(header(0, 0xFF), keys));
  ASSERT_EQ(result.image.size(), imageSize) << describe(result.failure);
  EXPECT_EQ(keyDataAt(result.image, 1, 0), 10);  // slot 0: key 10
  EXPECT_EQ(keyDataAt(result.image, 1, 10), 0);  // slot 10: key 12, absent
  EXPECT_EQ(selectorAt(result.image, 1, 10), 7);
  EXPECT_EQ(keyDataAt(result.image, 2, 1), 0);  // bank 2 holds nothing
  EXPECT_EQ(selectorAt(result.image, 2, 1), 7);
}

TEST_F(CodeFile, TrailingPartialRecordIsNotRead) {
  Bytes contents = codeFile(header(0, 0xFF), keysUsing({{1, 1, 0x10, 0x20, 0, 0}}));
  contents.insert(contents.end(), {0xFF, 0xFF, 0xFF, 0xFF});  // would be key index 255
  EXPECT_EQ(build(contents).image.size(), imageSize);
}

// A code file that gives no keys is named with the system's reason.
TEST_F(CodeFile, AFailureNamesTheFileAndTheReason) {
  writeFile(file, Bytes{1, 2, 3, 4, 5});
  const auto folder = dir.path() / "folder.zel";
  std::filesystem::create_directory(folder);
  const auto absent = dir.path() / "absent.zel";
  const struct {
    std::filesystem::path path;
    std::string reason;
  } cases[] = {
      {"", "code number 4000 stands for a code file, and none is named"},
      {absent, "cannot read the code file " + absent.string() + ": No such file or directory"},
      {folder, "cannot read the code file " + folder.string() + ": Is a directory"},
      {file, "the code file " + file.string() + " holds no whole record of 9 bytes (it holds 5)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(buildImage(dir.path(), tavo::CodeFile{c.path}).failure, BuildFailure::codeFileUnreadable)
        << c.path;
    EXPECT_EQ(tavo::describeCodeFileFailure(c.path), c.reason);
  }
}

}  // namespace
}  // namespace tavo::fixture
