// Model not listed: the brand's code sets tried one after another in the
// window, through the usual transfer, with the question after each.
#include "tests/support/code_numbers.h"
#include "tests/support/screens_fixture.h"

#include "builder/code_source.h"

namespace tavo::testing {
namespace {

class TrialScreensTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    if (HasFatalFailure()) return;
    // SONY: three code sets of one kind, used by 3, 2 and 1 models, the last
    // giving no image. MIXED: code sets of two kinds. AIWA: no code set.
    fixture::writeDatabase(dataDir, {{"SONY", 0}, {"MIXED", 0}, {"AIWA", 0}},
                           {
                               {"KV 1", 1, 0, 201},
                               {"KV 2", 1, 0, 201},
                               {"KV 3", 1, 0, 201},
                               {"KV 4", 1, 0, 202},
                               {"KV 5", 1, 0, 202},
                               {"KV 6", 1, 0, 203},
                               {"MX 1", 2, 0, 201},
                               {"MX 2", 2, 0, 204},
                               {"MX 3", 2, 0, 204},
                               {"AW 1", 3, 0, 205},
                           },
                           {
                               {201, 0, 0, codes.builds},
                               {202, 0, 0, codes.alsoBuilds},
                               {203, 0, 0, codes.fails},
                               {204, 0, 1, codes.alsoBuilds},
                           });
  }

  // From the language choice to the model list of brand with nothing found,
  // then "My model is not listed".
  void notListed(const QString& brand) {
    toBrandEntry();
    searchBrandFor(brand);
    searchModelFor(QStringLiteral("ZZZZ"));
    ASSERT_EQ(window().state().step, Step::modelList);
    ASSERT_TRUE(isShown(notListedButton()));
    click(notListedButton());
  }

  std::int16_t triedCode() {
    const auto& source = window().state().choice.codeSource;
    return source ? codeNumberOf(*source) : std::int16_t{0};
  }

  // The images the remote was sent, in order: the data reports after each start report.
  std::vector<std::vector<std::uint8_t>> imagesSent() const {
    std::vector<std::vector<std::uint8_t>> images;
    for (const hid::WrittenReport& r : hid.written()) {
      if (isStartReport(r)) {
        images.emplace_back();
      } else if (!images.empty()) {
        images.back().insert(images.back().end(), r.bytes.begin() + 1, r.bytes.end());
      }
    }
    return images;
  }

  std::vector<std::uint8_t> imageOf(std::int16_t code) const {
    FeatureBlock feature = defaultFeatureBlock();
    auto built = ImageBuilder(dataDir).build(tavo::test::codeSetNumbered(code), feature);
    return built ? std::move(built).value() : std::vector<std::uint8_t>{};
  }
};

TEST_F(TrialScreensTest, TwoCodeSetsOverUsbTheSecondWorks) {
  connectInterface(hid::tavoUsbRelease, hid::wellBehavedRemote(1));
  notListed(QStringLiteral("SONY"));
  // One kind of appliance: no choice to make.
  ASSERT_EQ(window().state().step, Step::codeSetTrial);
  EXPECT_EQ(triedCode(), codes.builds);
  EXPECT_TRUE(hasFocus(nextButton()));
  click(nextButton());
  ASSERT_EQ(window().state().step, Step::transferPreparation);
  click(nextButton());
  ASSERT_EQ(window().state().step, Step::trialQuestion);
  EXPECT_TRUE(isShown(yesButton()));
  EXPECT_TRUE(isShown(noButton()));
  EXPECT_FALSE(isShown(nextButton()));
  EXPECT_EQ(statusLabel()->text(), message(56) + blank + window().message(Msg::applianceAnswers));
  EXPECT_TRUE(hasFocus(yesButton()));

  click(noButton());
  ASSERT_EQ(window().state().step, Step::codeSetTrial);
  EXPECT_EQ(triedCode(), codes.alsoBuilds);
  click(nextButton());
  click(nextButton());
  ASSERT_EQ(window().state().step, Step::trialQuestion);
  press(Qt::Key_Return);  // Yes has the focus
  ASSERT_EQ(window().state().step, Step::trialWorked);
  EXPECT_EQ(statusLabel()->text(), window().message(Msg::codeSetWorks));
  EXPECT_EQ(nextButton()->text(), message(6));
  // As after every transfer: another remote, with the focus, so Enter does not quit.
  EXPECT_TRUE(isShown(anotherButton()));
  EXPECT_TRUE(hasFocus(anotherButton()));
  EXPECT_EQ(helpBox()->text(), window().message(Msg::codeSetWorksHelp));

  const auto images = imagesSent();
  ASSERT_EQ(images.size(), 2U);
  EXPECT_EQ(images[0], imageOf(codes.builds));
  EXPECT_EQ(images[1], imageOf(codes.alsoBuilds));
  click(nextButton());  // Exit
  EXPECT_TRUE(window().isUnloaded());
}

TEST_F(TrialScreensTest, NoToTheEndBySound) {
  notListed(QStringLiteral("SONY"));
  for (std::int16_t code : {codes.builds, codes.alsoBuilds}) {
    ASSERT_EQ(window().state().step, Step::codeSetTrial);
    EXPECT_EQ(triedCode(), code);
    click(nextButton());
    ASSERT_EQ(window().state().step, Step::soundPath);
    click(nextButton());
    ASSERT_EQ(window().state().step, Step::trialQuestion);
    EXPECT_EQ(statusLabel()->text(), message(99) + blank + window().message(Msg::applianceAnswers));
    click(noButton());
  }
  // The third gives no image: skipped, and none is left.
  ASSERT_EQ(window().state().step, Step::codeSetTrial);
  const tavo::CodeSetTrial& engine = *window().state().trial.engine;
  ASSERT_EQ(engine.skipped().size(), 1U);
  EXPECT_EQ(engine.order()[engine.skipped()[0].place].codeNumber.value(), codes.fails);
  EXPECT_FALSE(window().state().choice.codeSource.has_value());
  EXPECT_EQ(statusLabel()->text(), window().message(Msg::noCodeSetWorked) + crlf + message(61));
  EXPECT_FALSE(isShown(nextButton()));
  EXPECT_TRUE(isShown(backButton()));
  EXPECT_EQ(sound.played.size(), 2U);
  // Back: to the model list, where the trial ends.
  press(Qt::Key_Escape);
  EXPECT_EQ(window().state().step, Step::modelList);
  EXPECT_FALSE(window().state().trial.active);
}

TEST_F(TrialScreensTest, BackKeepsThePlace) {
  notListed(QStringLiteral("SONY"));
  click(nextButton());
  click(nextButton());
  ASSERT_EQ(window().state().step, Step::trialQuestion);
  click(noButton());
  click(nextButton());
  click(nextButton());
  ASSERT_EQ(window().state().step, Step::trialQuestion);
  press(Qt::Key_Escape);
  ASSERT_EQ(window().state().step, Step::codeSetTrial);
  EXPECT_EQ(triedCode(), codes.alsoBuilds) << "the same code set again";
  // Back from the transfer leads to the code set too, not to model details.
  click(nextButton());
  ASSERT_EQ(window().state().step, Step::soundPath);
  press(Qt::Key_Escape);
  EXPECT_EQ(window().state().step, Step::codeSetTrial);
  EXPECT_EQ(triedCode(), codes.alsoBuilds);
}

TEST_F(TrialScreensTest, KindOfApplianceFirstWhenThereAreSeveral) {
  notListed(QStringLiteral("MIXED"));
  ASSERT_EQ(window().state().step, Step::applianceKind);
  QListWidget* kinds = applianceKindList();
  ASSERT_TRUE(isShown(kinds));
  ASSERT_EQ(kinds->count(), 2);
  // Category 1 has two models, category 0 one: the larger first, and chosen.
  EXPECT_EQ(kinds->item(0)->text(), QStringLiteral("CAT1"));
  EXPECT_EQ(kinds->item(1)->text(), QStringLiteral("CAT0"));
  EXPECT_TRUE(isShown(nextButton()));
  clickItem(kinds, kinds->item(1));
  click(nextButton());
  ASSERT_EQ(window().state().step, Step::codeSetTrial);
  EXPECT_EQ(triedCode(), codes.builds);
  ASSERT_EQ(window().state().trial.codeSets.size(), 1U);
  // Back to the kinds, the other one chosen: its code set.
  press(Qt::Key_Escape);
  ASSERT_EQ(window().state().step, Step::applianceKind);
  EXPECT_EQ(kinds->currentRow(), 1);
  clickItem(kinds, kinds->item(0));
  press(Qt::Key_Return);
  ASSERT_EQ(window().state().step, Step::codeSetTrial);
  EXPECT_EQ(triedCode(), codes.alsoBuilds);
  // Back twice: the kinds, then the model list.
  press(Qt::Key_Escape);
  press(Qt::Key_Escape);
  EXPECT_EQ(window().state().step, Step::modelList);
}

TEST_F(TrialScreensTest, BrandWithoutCodeSetsAndEveryBrand) {
  notListed(QStringLiteral("AIWA"));
  ASSERT_EQ(window().state().step, Step::applianceKind);
  EXPECT_EQ(statusLabel()->text(), window().message(Msg::brandHasNoCodeSets) + crlf + message(61));
  EXPECT_FALSE(isShown(nextButton()));
  EXPECT_FALSE(isShown(applianceKindList()));
  press(Qt::Key_Escape);
  EXPECT_EQ(window().state().step, Step::modelList);

  // Every brand: refused with a box, the list stays.
  press(Qt::Key_Escape);
  press(Qt::Key_Escape);
  searchBrandFor(QString());
  searchModelFor(QStringLiteral("ZZZZ"));
  ASSERT_EQ(window().state().step, Step::modelList);
  boxes.shown.clear();
  click(notListedButton());
  EXPECT_EQ(window().state().step, Step::modelList);
  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_EQ(boxes.shown[0].text, window().message(Msg::chooseBrandFirst));
}

TEST_F(TrialScreensTest, TheButtonOnAListOfModels) {
  toBrandEntry();
  searchBrandFor(QStringLiteral("SONY"));
  searchModelFor(QStringLiteral("KV"));
  ASSERT_EQ(window().state().step, Step::modelList);
  ASSERT_GT(modelList()->count(), 1);
  EXPECT_TRUE(isShown(notListedButton()));
  EXPECT_EQ(notListedButton()->text(), window().message(Msg::modelNotListed));
  EXPECT_TRUE(helpBox()->text().endsWith(window().message(Msg::notListedButtonHelp)));
  // Hidden with the help box open, back when it closes.
  press(Qt::Key_F1);
  EXPECT_TRUE(notListedButton()->isHidden());
  press(Qt::Key_F1);
  EXPECT_TRUE(isShown(notListedButton()));
  // By keyboard: the button takes the focus and a space presses it.
  notListedButton()->setFocus();
  press(Qt::Key_Space);
  EXPECT_EQ(window().state().step, Step::codeSetTrial);
  EXPECT_FALSE(isShown(modelList()));
  EXPECT_FALSE(isShown(notListedButton()));
  // Back to the same list.
  press(Qt::Key_Escape);
  EXPECT_EQ(window().state().step, Step::modelList);
  EXPECT_TRUE(isShown(modelList()));
}

// A code set found by the trial whose number service mode cannot take: the
// help does not send the user to PROG. N°.
TEST_F(TrialScreensTest, AWorkingCodeSetAbove3999IsNotSentToServiceMode) {
  std::int16_t high = 0;
  const ImageBuilder builder(dataDir);
  for (std::int16_t c = 4001; c < 4096 && high == 0; ++c) {
    FeatureBlock feature = defaultFeatureBlock();
    if (builder.build(tavo::test::codeSetNumbered(c), feature)) high = c;
  }
  if (high == 0) GTEST_SKIP() << "SKIP: the sample database has no code set above 4000 that builds";
  fixture::writeDatabase(dataDir, {{"SONY", 0}}, {{"KV 1", 1, 0, 201}}, {{201, 0, 0, high}});
  notListed(QStringLiteral("SONY"));
  ASSERT_EQ(window().state().step, Step::codeSetTrial);
  click(nextButton());
  click(nextButton());
  ASSERT_EQ(window().state().step, Step::trialQuestion);
  click(yesButton());
  ASSERT_EQ(window().state().step, Step::trialWorked);
  EXPECT_EQ(helpBox()->text(), window().message(Msg::codeSetWorksHighHelp));
}

// A kind of appliance whose code sets all give no image: nothing was sent, and
// the screen says so instead of "none made the appliance answer".
TEST_F(TrialScreensTest, AKindWithNothingToSendSaysSo) {
  fixture::writeDatabase(dataDir, {{"SONY", 0}}, {{"KV 1", 1, 0, 201}, {"KV 2", 1, 0, 202}},
                         {{201, 0, 0, codes.builds}, {202, 0, 2, codes.fails}});
  ::testing::internal::CaptureStderr();
  notListed(QStringLiteral("SONY"));
  ASSERT_EQ(window().state().step, Step::applianceKind);
  ASSERT_EQ(applianceKindList()->count(), 2);
  clickItem(applianceKindList(), applianceKindList()->item(1));
  click(nextButton());
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(window().state().step, Step::codeSetTrial);
  EXPECT_EQ(statusLabel()->text(), window().message(Msg::kindCannotProgram) + crlf + message(61));
  EXPECT_TRUE(helpBox()->text().startsWith(window().message(Msg::kindCannotProgramHelp)));
  EXPECT_TRUE(nextButton()->isHidden());
  EXPECT_TRUE(hid.written().empty());
  EXPECT_TRUE(sound.played.empty());
  // The focus on Back: Enter leads to the kinds, to choose another.
  EXPECT_TRUE(hasFocus(backButton()));
  press(Qt::Key_Return);
  EXPECT_EQ(window().state().step, Step::applianceKind);
}

// The names of the kinds stand in the database's 8-bit code page (0xC9 is É):
// the details and the list of kinds show them as they read.
TEST_F(TrialScreensTest, NamesWithAccentsReadAsWritten) {
  fixture::writeDatabase(dataDir, {{"SONY", 0}}, {{"TELE 1", 1, 1, 201}, {"KV 2", 1, 0, 202}},
                         {{201, 0, 1, codes.builds}, {202, 0, 0, codes.alsoBuilds}});
  fixture::writeText(dataDir / "zelr2.dat",
                     "CAT0\r\nD\xC9"
                     "CODEUR\r\nCAT2\r\nCAT3\r\n");
  toModelDetails(QStringLiteral("SONY"), QStringLiteral("TELE"));
  EXPECT_TRUE(captionLabel()->text().contains(QStringLiteral("DÉCODEUR")))
      << captionLabel()->text().toStdString();

  click(backButton());
  click(backButton());
  ASSERT_EQ(window().state().step, Step::brandSearch);
  searchModelFor(QStringLiteral("ZZZZ"));
  click(notListedButton());
  ASSERT_EQ(window().state().step, Step::applianceKind);
  const auto kinds = applianceKindList()->findItems(QStringLiteral("DÉCODEUR"), Qt::MatchExactly);
  ASSERT_EQ(kinds.size(), 1);
}

}  // namespace
}  // namespace tavo::testing
