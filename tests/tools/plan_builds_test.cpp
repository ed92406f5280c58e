// The image builder against the generator's plan: every code set and code file
// meant to build gives a 448-byte image, every other one none, for the reason meant.
#include "gen_support.h"
#include "tests/support/code_numbers.h"

#include "builder/code_source.h"
#include "builder/image_builder.h"
#include "builder/image_format.h"
#include "tools/makedb/makedb.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using tavo::BuildFailure;
using tavo::gen::Fault;

BuildFailure expectedFailure(Fault f) {
  switch (f) {
    case Fault::none:
      return BuildFailure::none;
    case Fault::noKeyRecords:
      return BuildFailure::noSuchCodeSet;
    case Fault::wrongKeyCount:
      return BuildFailure::wrongKeyCount;
    case Fault::readAsCodeFile:
      return BuildFailure::codeFileNotNamed;
    case Fault::badKeyIndex:
      return BuildFailure::codeFileBadKey;
    case Fault::codeRecordPastEnd:
      return BuildFailure::codeRecordMissing;
    case Fault::tooManyCodeRecords:
      return BuildFailure::tooManyCodeRecords;
    case Fault::tooManyLibraries:
      return BuildFailure::tooManyLibraries;
    case Fault::noCodedKey:
      return BuildFailure::noCodedKey;
    case Fault::libraryNotEnabled:
      return BuildFailure::libraryNotEnabled;
    case Fault::libraryMissing:
      return BuildFailure::libraryMissing;
    case Fault::timingSetMissing:
      return BuildFailure::timingSetMissing;
    case Fault::bitPatternMissing:
      return BuildFailure::bitPatternMissing;
    case Fault::valueDoesNotFit:
      return BuildFailure::valueOutOfRange;
    case Fault::fileSizeRefused:
      break;
  }
  return BuildFailure::none;
}

struct Case {
  const char* name;
  tavo::gen::Options options;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A generated database written to a scratch folder, with the plan it was made from.
struct WrittenDatabase {
  gentest::ScratchDir dir;
  tavo::gen::Database db;
};

const WrittenDatabase& written(const Case& c) {
  static std::map<std::string, std::unique_ptr<WrittenDatabase>> cache;
  auto& slot = cache[c.name];
  if (!slot) {
    slot = std::make_unique<WrittenDatabase>();
    slot->db = tavo::gen::generateDatabase(c.options);
    std::string error;
    EXPECT_TRUE(tavo::gen::writeDatabase(slot->db, slot->dir.path(), error)) << error;
  }
  return *slot;
}

void expectBuild(tavo::ImageBuilder& builder, const tavo::CodeSource& source, Fault meant) {
  auto feature = tavo::defaultFeatureBlock();
  const auto built = builder.build(source, feature);
  const auto image = built ? *built : std::vector<std::uint8_t>{};
  const BuildFailure failure = built ? BuildFailure::none : built.error();
  EXPECT_EQ(image.size(), meant == Fault::none ? 448u : 0u);
  EXPECT_EQ(failure, expectedFailure(meant)) << "builder says: " << tavo::describe(failure);
}

class BuilderFollowsThePlan : public ::testing::TestWithParam<Case> {};

TEST_P(BuilderFollowsThePlan, CodeSetsBuildOrFailAsMeant) {
  const auto& w = written(GetParam());
  tavo::ImageBuilder builder(w.dir.path());
  for (const auto& s : w.db.plan.codeSets) {
    SCOPED_TRACE("code set " + std::to_string(s.codeNumber) + ": " +
                 std::string(tavo::gen::faultName(s.fault)));
    expectBuild(builder, tavo::test::codeSetNumbered(s.codeNumber), s.fault);
  }
}

TEST_P(BuilderFollowsThePlan, CodeFilesBuildOrFailAsMeant) {
  const auto& w = written(GetParam());
  tavo::ImageBuilder builder(w.dir.path());
  for (const auto& f : w.db.plan.codeFiles) {
    if (f.fault == Fault::fileSizeRefused) continue;  // the service mode never passes these on
    SCOPED_TRACE(f.name);
    const auto path = w.dir.path() / tavo::gen::codeFolder / f.name;
    expectBuild(builder, tavo::CodeFile{path}, f.fault);
    // The header's feature byte and timer reach the feature block.
    auto feature = tavo::defaultFeatureBlock();
    (void)builder.build(tavo::CodeFile{path}, feature);
    EXPECT_EQ(feature[0], f.featureByte);
    const int timer = feature[1] | feature[2] << 8;
    EXPECT_EQ(timer, f.timer == 0xFF ? 0xFFFF : f.timer * 24);
  }
}

// With every code number taken, 4000 is among them and is read as the code file, as
// tavo image reads a code number.
TEST(BuilderFollowsThePlanAtTheLimit, CodeNumber4000ReadsTheCodeFile) {
  const auto& w = written({"everyCodeNumber", {5, 5, 100, 4095}});
  tavo::ImageBuilder builder(w.dir.path());
  const auto& sets = w.db.plan.codeSets;
  ASSERT_EQ(sets.size(), 4095u);
  EXPECT_EQ(sets[3999].codeNumber, 4000);
  EXPECT_EQ(sets[3999].fault, Fault::readAsCodeFile);
  // A handful around it and at both ends; each build reads all of zelr22.dat.
  for (std::size_t i : {0u, 1u, 998u, 1233u, 3998u, 3999u, 4000u, 4094u}) {
    SCOPED_TRACE("code set " + std::to_string(sets[i].codeNumber));
    expectBuild(builder, tavo::test::codeSetNumbered(sets[i].codeNumber), sets[i].fault);
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, BuilderFollowsThePlan,
                         ::testing::Values(Case{"sample", tavo::gen::sampleOptions()},
                                           Case{"mid", {42, 500, 3000, 200}}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
