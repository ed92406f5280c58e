// The trial engine: the order, code sets passed over with their reasons, next,
// again, the end, each code set built once, and a database replaced between
// two code sets.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/support/code_db.h"
#include "tests/support/code_numbers.h"
#include "trial/code_set_trial.h"

namespace {

using tavo::BuildFailure;
using tavo::CodeSetTrial;
using tavo::TrialState;
using Bytes = std::vector<std::uint8_t>;

std::vector<tavo::BrandCodeSet> codeSets(std::initializer_list<int> numbers) {
  std::vector<tavo::BrandCodeSet> sets;
  for (const int n : numbers) sets.push_back({*tavo::CodeNumber::of(n), 0, 1, "M" + std::to_string(n)});
  return sets;
}

// A builder that notes every build and fails the numbers it is told to.
struct StandInBuilder {
  std::map<int, BuildFailure> failures;
  std::vector<int> built;  // code numbers, in the order of the builds

  tavo::ImageBuild build() {
    return [this](const tavo::CodeSource& source,
                  tavo::FeatureBlock& featureBlock) -> tavo::Result<Bytes, BuildFailure> {
      const int number = tavo::codeNumberOf(source);
      built.push_back(number);
      featureBlock[0] = 0x42;  // a build may change its own copy
      if (const auto f = failures.find(number); f != failures.end()) return tavo::fail(f->second);
      return Bytes(448, static_cast<std::uint8_t>(number % 256));
    };
  }
};

int attemptedNumber(const CodeSetTrial& trial) { return trial.attemptedCodeSet().codeNumber.value(); }

TEST(CodeSetTrial, TriesInOrderAgainKeepsTheImageAndEndsAfterTheLast) {
  StandInBuilder builder;
  CodeSetTrial trial(codeSets({200, 300, 50}), builder.build(), tavo::defaultFeatureBlock());
  ASSERT_EQ(trial.start(), TrialState::ready);
  EXPECT_EQ(attemptedNumber(trial), 200);
  EXPECT_EQ(trial.attempt().place, 0u);
  EXPECT_EQ(trial.attempt().image, Bytes(448, 200));
  EXPECT_EQ(trial.attempt().featureBlock[0], 0x42) << "the block as the build left it";

  EXPECT_EQ(trial.again(), TrialState::ready);
  EXPECT_EQ(trial.again(), TrialState::ready);
  EXPECT_EQ(attemptedNumber(trial), 200) << "again: the same code set";

  ASSERT_EQ(trial.next(), TrialState::ready);
  EXPECT_EQ(attemptedNumber(trial), 300);
  ASSERT_EQ(trial.next(), TrialState::ready);
  EXPECT_EQ(attemptedNumber(trial), 50);
  EXPECT_EQ(trial.next(), TrialState::finished);
  EXPECT_EQ(trial.place(), 3u);
  EXPECT_EQ(trial.next(), TrialState::finished) << "the end stays the end";
  EXPECT_EQ(builder.built, (std::vector<int>{200, 300, 50})) << "each built once, again builds nothing";
}

TEST(CodeSetTrial, CodeSetsThatGiveNoImageArePassedOverWithTheirReasons) {
  StandInBuilder builder;
  builder.failures = {{4000, BuildFailure::codeFileNotNamed},
                      {300, BuildFailure::wrongKeyCount},
                      {7, BuildFailure::tooManyLibraries}};
  CodeSetTrial trial(codeSets({4000, 300, 200, 7}), builder.build(), tavo::defaultFeatureBlock());
  ASSERT_EQ(trial.start(), TrialState::ready);
  EXPECT_EQ(attemptedNumber(trial), 200);
  ASSERT_EQ(trial.skipped().size(), 2u);
  EXPECT_EQ(trial.skipped()[0].place, 0u);
  EXPECT_EQ(trial.skipped()[0].reason, BuildFailure::codeFileNotNamed);
  EXPECT_EQ(trial.skipped()[1].place, 1u);
  EXPECT_EQ(trial.skipped()[1].reason, BuildFailure::wrongKeyCount);

  // The last one gives no image either: the end, with it named.
  EXPECT_EQ(trial.next(), TrialState::finished);
  ASSERT_EQ(trial.skipped().size(), 1u);
  EXPECT_EQ(trial.skipped()[0].place, 3u);
  EXPECT_EQ(builder.built, (std::vector<int>{4000, 300, 200, 7}));
}

TEST(CodeSetTrial, StartsAtAPlaceAndEndsAtOncePastTheLast) {
  StandInBuilder builder;
  CodeSetTrial trial(codeSets({200, 300, 50}), builder.build(), tavo::defaultFeatureBlock());
  ASSERT_EQ(trial.start(2), TrialState::ready);
  EXPECT_EQ(attemptedNumber(trial), 50);
  EXPECT_EQ(trial.start(3), TrialState::finished);
  EXPECT_TRUE(trial.skipped().empty());

  CodeSetTrial none({}, builder.build(), tavo::defaultFeatureBlock());
  EXPECT_EQ(none.start(), TrialState::finished);
  EXPECT_EQ(builder.built, std::vector<int>{50});
}

TEST(CodeSetTrial, AMissingDataFileEndsTheTrialInsteadOfSkippingEveryCodeSet) {
  StandInBuilder builder;
  builder.failures = {{300, BuildFailure::noSuchCodeSet}, {200, BuildFailure::libraryTableMissing}};
  CodeSetTrial trial(codeSets({300, 200, 50}), builder.build(), tavo::defaultFeatureBlock());
  EXPECT_EQ(trial.start(), TrialState::dataFileMissing);
  EXPECT_EQ(trial.failure(), BuildFailure::libraryTableMissing);
  EXPECT_EQ(trial.place(), 1u);
  EXPECT_EQ(trial.skipped().size(), 1u);
  EXPECT_EQ(trial.next(), TrialState::dataFileMissing);
  EXPECT_EQ(builder.built, (std::vector<int>{300, 200}));
}

TEST(CodeSetTrial, AReplacedDatabaseStopsBeforeTheNextBuild) {
  StandInBuilder builder;
  bool replaced = false;
  CodeSetTrial trial(codeSets({200, 300}), builder.build(), tavo::defaultFeatureBlock(),
                     [&replaced] { return replaced; });
  ASSERT_EQ(trial.start(), TrialState::ready);
  replaced = true;
  EXPECT_EQ(trial.again(), TrialState::ready) << "the image built is still the one tried";
  EXPECT_EQ(trial.next(), TrialState::databaseReplaced);
  EXPECT_EQ(trial.place(), 1u) << "stopped before the second";
  EXPECT_EQ(trial.next(), TrialState::databaseReplaced);
  EXPECT_EQ(builder.built, std::vector<int>{200}) << "nothing built from the other database";
}

// The real builder and a real folder: the identity check and the image the
// builder gives for the same code set.
TEST(CodeSetTrial, FolderCheckAndRealImages) {
  tavo::test::TempDir dir;
  tavo::fixture::Database db = tavo::fixture::standardTables();
  for (const int code : {50, 200})
    db.addCodeSet(code, tavo::fixture::keysUsing({{1, static_cast<std::uint8_t>(code), 0x11, 0, 0, 0}}));
  db.write(dir.path());
  const tavo::ImageBuilder builder(dir.path());
  CodeSetTrial trial(codeSets({4000, 200, 50}), tavo::buildingWith(builder), tavo::defaultFeatureBlock(),
                     tavo::folderReplaced(dir.path(), tavo::identifyDatabase(dir.path())));
  ASSERT_EQ(trial.start(), TrialState::ready);
  ASSERT_EQ(trial.skipped().size(), 1u);
  EXPECT_EQ(trial.skipped()[0].reason, BuildFailure::codeFileNotNamed);
  tavo::FeatureBlock feature = tavo::defaultFeatureBlock();
  const auto direct = builder.build(tavo::test::codeSetNumbered(200), feature);
  ASSERT_TRUE(direct);
  EXPECT_EQ(trial.attempt().image, *direct);

  tavo::fixture::writeFile(dir.path() / "zelr22.dat", Bytes(13 * 3, 0));
  EXPECT_EQ(trial.next(), TrialState::databaseReplaced);
}

}  // namespace
