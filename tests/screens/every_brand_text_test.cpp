// The text that stands for every brand comes from the catalogue, already decoded:
// the labels show it as the catalogue gives it, accents and all.
#include "tests/support/screens_fixture.h"

namespace tavo::testing {
namespace {

using EveryBrandTextTest = ScreensFixture;

TEST_F(EveryBrandTextTest, AccentedMessageIsShownOnce) {
  // Message 41 of the English section, in the catalogue's code page (Windows-1252).
  std::string catalogue = syntheticCatalogue();
  const std::string plain = "en 41\r\n";
  const auto at = catalogue.find(plain, catalogue.find("#en"));
  ASSERT_NE(at, std::string::npos);
  catalogue.replace(at, plain.size(), "Toutes les marques \xE9\xE8\xFC\r\n");
  writeText(dataDir / "message.dat", catalogue);
  const QString everyBrand = QString::fromUtf8("Toutes les marques \u00E9\u00E8\u00FC");

  toBrandEntry();
  ASSERT_EQ(message(41), everyBrand);
  searchBrandFor(QString());
  ASSERT_EQ(window().state().step, Step::brandSearch);
  EXPECT_EQ(captionLabel()->text(), everyBrand);

  searchModelFor(QStringLiteral("KL"));
  ASSERT_EQ(window().state().step, Step::modelList);
  ASSERT_GT(modelList()->count(), 1);  // nothing selected: the label keeps the search
  EXPECT_EQ(captionLabel()->text(), everyBrand + crlf + QStringLiteral("KL"));
  press(Qt::Key_Escape);
  ASSERT_EQ(window().state().step, Step::brandSearch);
  EXPECT_EQ(captionLabel()->text(), everyBrand);
}

}  // namespace
}  // namespace tavo::testing
