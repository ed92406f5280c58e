// Every way a build can fail gives no image and says why.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/builder/build_helpers.h"
#include "tests/support/code_db.h"
#include "tests/support/code_numbers.h"

namespace tavo::fixture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The first field is the library and the second the code: library 1, code 5. A code of 0 means
// that the key has none, as the case "no key has a code" shows.
const CodeRecord lib1 = {1, 5, 0x11, 0x22, 0, 0};

// What one case changes in a database that holds code set 1 (every key on library 1).
struct Arrangement {
  // Tables only: code set 1 is not among them until a test adds it.
  Database db = standardTables();
  // Ignored once useCodeFile is set.
  std::int16_t code = 1;
  FeatureBlock feature = defaultFeatureBlock();
  std::vector<std::string> removed;  // data files to delete
  std::vector<std::string> sparse;   // data files made sparse files of 8 GB
  bool useCodeFile = false;
  Bytes codeFileContents;
  bool codeFileMissing = false;
  bool codeFileNamed = true;  // false: a code file without a path

  // Code set 2 with the given keys; the build uses it.
  void codeSet(const std::vector<Key>& keys) {
    // Code set 1 stays in the database beside it; switching the number is what makes the build
    // read the new keys.
    db.addCodeSet(2, keys);
    code = 2;
  }
  // Code set 2, every key on one code record.
  void codeSetOn(const CodeRecord& record) { codeSet(keysUsing({record})); }
  // A library 20 with these newzel.lib fields, used by code set 2.
  void library20(std::string_view fields, std::string_view enable = "1") {
    // The fields are F1 to F8 in order, so "Q,0,0,0,0,7,1," asks for timing set 7 in F6 and bit
    // pattern 1 in F7, with F8 empty.
    db.addLibrary(20, enable, fields);
    codeSetOn({20, 1, 0, 0, 0, 0});
  }
  void codeFile(const Bytes& contents) {
    // The contents are only kept here; run writes them to disk.
    useCodeFile = true;
    codeFileContents = contents;
  }
};

// A failure of none marks a case that must build, which pins the accepted side of a limit.
struct FailureCase {
  const char* name;
  std::function<void(Arrangement&)> arrange;
  BuildFailure failure;
};

// Writes the database, damages it as the case asks, then builds. The order matters: files can be
// removed or stretched only once they exist, and the build has to see the result.
BuildResult run(const Arrangement& s, const TempDir& dir) {
  s.db.write(dir.path());
  for (const auto& name : s.removed) std::filesystem::remove(dir.path() / name);
  // The shift is done in uintmax_t because 8 << 30 is 8,589,934,592, too large for a 32-bit int.
  for (const auto& name : s.sparse) std::filesystem::resize_file(dir.path() / name, std::uintmax_t{8} << 30);
  std::filesystem::path file;
  if (s.useCodeFile && s.codeFileNamed) {
    file = dir.path() / "set.zel";
    // A missing code file still has its path set, so the build gets a name that leads nowhere,
    // unlike the case with no name at all.
    if (!s.codeFileMissing) writeFile(file, s.codeFileContents);
  }
  // Three sources: a numbered code set, a code file with a path, and a code file whose path is
  // empty.
  const CodeSource source = !s.useCodeFile    ? tavo::test::codeSetNumbered(s.code)
                            : s.codeFileNamed ? CodeSource{tavo::CodeFile{file}}
                                              : CodeSource{tavo::CodeFile{}};
  // The arrangement is const, so a changed feature block is seen only in the result and s.feature
  // stays available for comparison.
  return buildImage(dir.path(), source, s.feature);
}

// One record of nine bytes whose index is 0. That index is accepted only in the first record; the
// cases below expect codeFileBadKey for it later in the file.
Bytes header() { return {0x00, 0, 0, 0, 0, 0, 0, 0x42, 10}; }

// Takes the file by value and returns it one nine-byte record longer, so calls nest:
// withKey(withKey(header(), 1), 85) is 27 bytes, a header, a good key and a bad one.
Bytes withKey(Bytes file, std::uint8_t index) {
  file.insert(file.end(), {index, 1, 0, 1, 5, 0, 0, 0, 0});
  return file;
}

// One key short of the full 84; the last one is dropped, which leaves room for a case to add its
// own.
std::vector<Key> keys83() {
  auto keys = keysUsing({lib1});
  keys.pop_back();
  return keys;
}

// Codes run from 1 to count while the libraries repeat in turn: distinctRecords(7, 2) gives codes
// 1 to 7 on libraries 1, 2, 1, 2, 1, 2, 1. Count and libraries are set apart so that a case can
// pass one limit and stay within the other.
std::vector<CodeRecord> distinctRecords(int count, int libraries) {
  std::vector<CodeRecord> records;
  for (int i = 0; i < count; ++i)
    records.push_back(
        {static_cast<std::uint8_t>(1 + i % libraries), static_cast<std::uint8_t>(1 + i), 0, 0, 0, 0});
  return records;
}

// Each row changes one arrangement and names the reason expected. Rows that build stand next to
// the limits: six records in three libraries pass, while seven records or four libraries fail.
TEST(BuildFailures, EachReason) {
  using F = BuildFailure;
  const FailureCase cases[] = {
      {"baseline builds", [](Arrangement&) {}, F::none},
      {"six records in three libraries build",
       [](Arrangement& s) { s.codeSet(keysUsing(distinctRecords(6, 3))); }, F::none},
      {"key records of index 0 and 85 are passed over",
       [](Arrangement& s) {
         // The code set is complete before the two stray key records go in. Both lie just outside
         // 1 to 84, and they neither fail the build nor count towards the 84 keys; in a code file
         // index 85 is refused instead.
         s.codeSetOn(lib1);
         s.db.addKeyRecord(2, 0, 1, 0, 0);
         s.db.addKeyRecord(2, 85, 1, 0, 0);
       },
       F::none},
      {"no such code set", [](Arrangement& s) { s.code = 77; }, F::noSuchCodeSet},
      {"code number 4000: a code file, none named", [](Arrangement& s) { s.code = 4000; },
       F::codeFileNotNamed},
      {"83 keys", [](Arrangement& s) { s.codeSet(keys83()); }, F::wrongKeyCount},
      {"one key twice makes 85",
       [](Arrangement& s) {
         auto keys = keysUsing({lib1});
         keys.push_back(keys.front());
         s.codeSet(keys);
       },
       F::wrongKeyCount},
      {"83 keys and one twice make 84 but leave a key out",
       [](Arrangement& s) {
         // The check is on the number of key records, not on which keys they cover: 83 and one
         // repeated make 84, so the build succeeds.
         auto keys = keys83();
         keys.push_back(keys.front());
         s.codeSet(keys);
       },
       F::none},
      {"zelr22.dat missing", [](Arrangement& s) { s.removed = {"zelr22.dat"}; }, F::keyRecordsMissing},
      {"zelr4.dat missing", [](Arrangement& s) { s.removed = {"zelr4.dat"}; }, F::codeRecordsMissing},
      {"newlib.dat missing", [](Arrangement& s) { s.removed = {"newlib.dat"}; }, F::libraryIndexMissing},
      {"newzel.lib missing", [](Arrangement& s) { s.removed = {"newzel.lib"}; }, F::libraryTableMissing},
      {"newzel.tim missing", [](Arrangement& s) { s.removed = {"newzel.tim"}; }, F::timingTableMissing},
      {"newzel.bit missing", [](Arrangement& s) { s.removed = {"newzel.bit"}; }, F::bitPatternTableMissing},
      // Sparse tables of 8 GB: refused by their size, never read.
      {"newlib.dat of 8 GB", [](Arrangement& s) { s.sparse = {"newlib.dat"}; }, F::libraryIndexTooLarge},
      {"newzel.lib of 8 GB", [](Arrangement& s) { s.sparse = {"newzel.lib"}; }, F::libraryTableTooLarge},
      {"newzel.tim of 8 GB", [](Arrangement& s) { s.sparse = {"newzel.tim"}; }, F::timingTableTooLarge},
      {"newzel.bit of 8 GB", [](Arrangement& s) { s.sparse = {"newzel.bit"}; }, F::bitPatternTableTooLarge},
      {"record past the end of zelr4.dat",
       [](Arrangement& s) {
         // Key 84 is left out so that the record added next brings the count back to 84. It points
         // to size() + 1, one past the last code record as these are numbered from 1, so the count
         // passes and the lookup fails.
         s.codeSet(keys83());
         s.db.addKeyRecord(2, 84, static_cast<std::uint16_t>(s.db.codeRecords.size() + 1), 0, 0);
       },
       F::codeRecordMissing},
      {"code file missing",
       [](Arrangement& s) {
         s.codeFile({});
         s.codeFileMissing = true;
       },
       F::codeFileUnreadable},
      {"no code file given",
       [](Arrangement& s) {
         // Set directly instead of through codeFile, as there are no contents to write.
         s.useCodeFile = true;
         s.codeFileNamed = false;
       },
       F::codeFileNotNamed},
      {"empty code file", [](Arrangement& s) { s.codeFile({}); }, F::codeFileUnreadable},
      {"code file shorter than a record", [](Arrangement& s) { s.codeFile(Bytes(8, 0)); },
       F::codeFileUnreadable},
      {"code file key index 85", [](Arrangement& s) { s.codeFile(withKey(withKey(header(), 1), 85)); },
       F::codeFileBadKey},
      {"code file key index 255 first", [](Arrangement& s) { s.codeFile(withKey({}, 255)); },
       F::codeFileBadKey},
      {"code file key index 0 after the header",
       [](Arrangement& s) { s.codeFile(withKey(withKey(header(), 1), 0)); }, F::codeFileBadKey},
      {"code file key index 0 in record 2", [](Arrangement& s) { s.codeFile(withKey(withKey({}, 1), 0)); },
       F::codeFileBadKey},
      {"seven records", [](Arrangement& s) { s.codeSet(keysUsing(distinctRecords(7, 2))); },
       F::tooManyCodeRecords},
      {"four libraries", [](Arrangement& s) { s.codeSet(keysUsing(distinctRecords(4, 4))); },
       F::tooManyLibraries},
      {"no key has a code",
       [](Arrangement& s) {
         // Library 1 is a good one, so the code of 0 alone causes the failure.
         s.codeSetOn({1, 0, 1, 2, 3, 4});
       },
       F::noCodedKey},
      {"no key has a code record", [](Arrangement& s) { s.codeSetOn({}); }, F::noCodedKey},
      {"header-only code file", [](Arrangement& s) { s.codeFile(header()); }, F::noCodedKey},
      {"library not enabled",
       [](Arrangement& s) {
         s.codeSetOn({9, 1, 0, 0, 0, 0});
       },
       F::libraryNotEnabled},
      {"second library not enabled",
       [](Arrangement& s) {
         // The first record is sound, so a check that stopped at the first library would miss
         // this.
         s.codeSet(keysUsing({lib1, {9, 1, 0, 0, 0, 0}}));
       },
       F::libraryNotEnabled},
      {"library not in newlib.dat",
       [](Arrangement& s) {
         s.codeSetOn({50, 1, 0, 0, 0, 0});
       },
       F::libraryMissing},
      {"library not in newzel.lib",
       [](Arrangement& s) {
         // Listed in newlib.dat only, so the search gets past the index and fails at newzel.lib,
         // with the same reason as a library absent from both.
         s.db.newlib += "50,1,x,y\r\n";
         s.codeSetOn({50, 1, 0, 0, 0, 0});
       },
       F::libraryMissing},
      {"newlib.dat line with empty field 3",
       [](Arrangement& s) {
         // The newzel.lib line is complete, which leaves the empty field in newlib.dat as the
         // cause.
         s.db.newlib += "51,1,x,\r\n";
         s.db.newzelLib += "51,Q,0,0,0,0,1,1,\r\n";
         s.codeSetOn({51, 1, 0, 0, 0, 0});
       },
       F::libraryMissing},
      {"newzel.lib line with empty field 3", [](Arrangement& s) { s.library20("Q,0,,0,0,1,1,"); },
       F::libraryMissing},
      {"timing set missing", [](Arrangement& s) { s.library20("Q,0,0,0,0,7,1,"); }, F::timingSetMissing},
      {"bit pattern missing", [](Arrangement& s) { s.library20("Q,0,0,0,0,1,11,"); }, F::bitPatternMissing},
      {"directive to a missing bit pattern", [](Arrangement& s) { s.library20("Q,0,0,0,0,1,1,D0C"); },
       F::bitPatternMissing},
      {"F2 x 16 + F3 above 255", [](Arrangement& s) { s.library20("Q,16,0,0,0,1,1,"); }, F::valueOutOfRange},
      {"F2 x 16 + F3 negative", [](Arrangement& s) { s.library20("Q,0,-1,0,0,1,1,"); }, F::valueOutOfRange},
      {"F4 negative", [](Arrangement& s) { s.library20("Q,0,0,-1,0,1,1,"); }, F::valueOutOfRange},
      {"F5 above 8191.5", [](Arrangement& s) { s.library20("Q,0,0,0,8191.6,1,1,"); }, F::valueOutOfRange},
      {"F6 256", [](Arrangement& s) { s.library20("Q,0,0,0,0,256,1,"); }, F::valueOutOfRange},
      {"F7 negative", [](Arrangement& s) { s.library20("Q,0,0,0,0,1,-1,"); }, F::valueOutOfRange},
      {"F8 of 241 characters", [](Arrangement& s) { s.library20("Q,0,0,0,0,1,1," + std::string(241, 'F')); },
       F::valueOutOfRange},
      {"timing set byte 256",
       [](Arrangement& s) {
         // 256 is the first value that does not fit a byte. The set has a number of its own, 3,
         // and library 20 points to it through F6.
         s.db.newzelTim += "3,1,2,3,4,5,6,7,256\r\n";
         s.library20("Q,0,0,0,0,3,1,");
       },
       F::valueOutOfRange},
  };
  // The checks are EXPECT, so one failing case does not hide those after it; the name in the
  // message tells which it was.
  for (const auto& c : cases) {
    Arrangement s;
    // Added before arrange runs, so a case that only deletes a file or changes the number still
    // starts from a database that builds.
    s.db.addCodeSet(1, keysUsing({lib1}));
    c.arrange(s);
    // A new folder for each case keeps deleted and stretched files from reaching the next one.
    const TempDir dir;
    const auto result = run(s, dir);
    EXPECT_EQ(result.failure, c.failure) << c.name << ": " << describe(result.failure);
    // A failed build must leave the image empty, not partly filled.
    EXPECT_EQ(result.image.size(), c.failure == BuildFailure::none ? imageSize : 0u) << c.name;
    EXPECT_FALSE(describe(result.failure).empty());
  }
}

// The header is taken over before the later records and libraries are checked, and a failure there
// does not undo it. The three cases fail at different points: a bad key record, a library, and no
// coded key at all.
TEST(BuildFailures, FeatureBlockKeepsTheCodeFileHeaderAfterALaterFailure) {
  // The first byte, 0x42, is the eighth byte of header().
  const FeatureBlock changed = {0x42, 0xF0, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const struct {
    const char* name;
    Bytes file;
    BuildFailure failure;
  } cases[] = {
      {"bad key index", withKey(withKey(header(), 1), 85), BuildFailure::codeFileBadKey},
      {"library not enabled", codeFile(header(), keysUsing({{9, 1, 0, 0, 0, 0}})),
       BuildFailure::libraryNotEnabled},
      {"no key with a code", header(), BuildFailure::noCodedKey},
  };
  for (const auto& c : cases) {
    Arrangement s;
    // No code set is added, since the build reads the code file instead.
    s.codeFile(c.file);
    const TempDir dir;
    const auto result = run(s, dir);
    EXPECT_EQ(result.failure, c.failure) << c.name;
    EXPECT_TRUE(result.image.empty()) << c.name;
    EXPECT_EQ(result.feature, changed) << c.name;
  }
}

// Number 4000 stands for a code file but brings no path, so there is no header to take over and
// the block must come back as it went in.
TEST(BuildFailures, AnUnnamedCodeFileLeavesTheFeatureBlock) {
  Arrangement s;
  s.code = 4000;
  s.feature = {0x07, 0x30, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const TempDir dir;
  EXPECT_EQ(run(s, dir).feature, s.feature);
}

// One builder serves all four builds, so anything kept from a failed one would show in the next.
TEST(BuildFailures, ABuilderIsReusableAfterAFailure) {
  Arrangement s;
  // Only EachReason adds code set 1 by itself, so it is added here.
  s.db.addCodeSet(1, keysUsing({lib1}));
  const TempDir dir;
  s.db.write(dir.path());
  ImageBuilder builder(dir.path());
  FeatureBlock feature = defaultFeatureBlock();
  // imageOf and failureOf each take the result of a build of their own, hence the repeated call;
  // the second also shows that failing twice gives the same reason.
  EXPECT_TRUE(imageOf(builder.build(tavo::test::codeSetNumbered(77), feature)).empty());
  EXPECT_EQ(failureOf(builder.build(tavo::test::codeSetNumbered(77), feature)), BuildFailure::noSuchCodeSet);
  EXPECT_EQ(imageOf(builder.build(tavo::test::codeSetNumbered(1), feature)).size(), imageSize);
  // The earlier noSuchCodeSet must not linger once a build has succeeded.
  EXPECT_EQ(failureOf(builder.build(tavo::test::codeSetNumbered(1), feature)), BuildFailure::none);
}

}  // namespace
}  // namespace tavo::fixture
