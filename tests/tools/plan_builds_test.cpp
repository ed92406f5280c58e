// The image builder against the generator's plan: every code set and code file
// meant to build gives a 448-byte image, every other one none, for the reason meant.
#include "gen_support.h"

#include "builder/bintavo.h"
#include "tools/makedb/makedb.h"

#include <gtest/gtest.h>

namespace {

using tavo::BuildFailure;
using tavo::gen::Fault;

BuildFailure expectedFailure(Fault f) {
  switch (f) {
    case Fault::none: return BuildFailure::none;
    case Fault::noKeyRecords: return BuildFailure::noSuchCodeSet;
    case Fault::wrongKeyCount: return BuildFailure::keyCount;
    case Fault::readAsCodeFile: return BuildFailure::codeFileUnreadable;
    case Fault::badKeyIndex: return BuildFailure::codeFileBadKey;
    case Fault::codeRecordPastEnd: return BuildFailure::codeRecordMissing;
    case Fault::tooManyCodeRecords: return BuildFailure::tooManyCodeRecords;
    case Fault::tooManyLibraries: return BuildFailure::tooManyLibraries;
    case Fault::noCodedKey: return BuildFailure::noCodedKey;
    case Fault::libraryNotEnabled: return BuildFailure::libraryNotEnabled;
    case Fault::libraryMissing: return BuildFailure::libraryMissing;
    case Fault::timingSetMissing: return BuildFailure::timingSetMissing;
    case Fault::bitPatternMissing: return BuildFailure::bitPatternMissing;
    case Fault::valueDoesNotFit: return BuildFailure::valueOutOfRange;
    case Fault::fileSizeRefused: break;
  }
  return BuildFailure::none;
}

std::vector<std::uint8_t> noFeatures() {
  std::vector<std::uint8_t> f(12, 0xFF);
  f[0] = 0x00;
  return f;
}

struct Case {
  const char* name;
  tavo::gen::Options options;
};

class BuilderFollowsThePlan : public ::testing::TestWithParam<Case> {};

TEST_P(BuilderFollowsThePlan, CodeSetsBuildOrFailAsMeant) {
  const gentest::ScratchDir dir;
  const auto db = tavo::gen::generateDatabase(GetParam().options);
  std::string error;
  ASSERT_TRUE(tavo::gen::writeDatabase(db, dir.path(), error)) << error;
  tavo::bintavo builder(dir.path());
  for (const auto& s : db.plan.codeSets) {
    SCOPED_TRACE("code set " + std::to_string(s.codeNumber) + ": " + std::string(tavo::gen::faultName(s.fault)));
    auto feature = noFeatures();
    const auto image = builder.creabin("r8", s.codeNumber, {}, feature);
    EXPECT_EQ(image.size(), s.fault == Fault::none ? 448u : 0u);
    EXPECT_EQ(builder.lastFailure(), expectedFailure(s.fault))
        << "builder says: " << tavo::describe(builder.lastFailure());
  }
}

TEST_P(BuilderFollowsThePlan, CodeFilesBuildOrFailAsMeant) {
  const gentest::ScratchDir dir;
  const auto db = tavo::gen::generateDatabase(GetParam().options);
  std::string error;
  ASSERT_TRUE(tavo::gen::writeDatabase(db, dir.path(), error)) << error;
  tavo::bintavo builder(dir.path());
  for (const auto& f : db.plan.codeFiles) {
    if (f.fault == Fault::fileSizeRefused) continue;  // the service mode never passes these on
    SCOPED_TRACE(f.name);
    auto feature = noFeatures();
    const auto image = builder.creabin("r9", 4000, dir.path() / tavo::gen::codeFolder / f.name, feature);
    EXPECT_EQ(image.size(), f.fault == Fault::none ? 448u : 0u);
    EXPECT_EQ(builder.lastFailure(), expectedFailure(f.fault))
        << "builder says: " << tavo::describe(builder.lastFailure());
    EXPECT_EQ(feature[0], f.featureByte);
    if (f.fault == Fault::none && f.timer != 0xFF) {
      EXPECT_EQ(feature[1] | feature[2] << 8, f.timer * 24);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, BuilderFollowsThePlan,
                         ::testing::Values(Case{"sample", tavo::gen::sampleOptions()},
                                           Case{"mid", {42, 500, 3000, 200}}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
