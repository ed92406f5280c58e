// Start-up, the damaged-files box, the flag buttons, the language choice and
// closing the window before a language is chosen.
#include "tests/support/window_fixture.h"

#include <QFontInfo>
#include <QScreen>

namespace tavo::testing {
namespace {

using StartupTest = WindowFixture;

// One line for each language, since the box can come up before any language is chosen.
const QString damagedFilesText = QStringLiteral(
    "ATTENZIONE! - IMPOSSIBILE CONTINUARE, PROGRAMMA DANNEGGIATO\r\n"
    "ATTENTION! - DAMAGED FILES,\r\n"
    "ACTHUNG! - UNMÖGLICH WEITERFÜHREN, BESCHÄDIGTES PROGRAMM\r\n"
    "ATTENTION! - IMPOSSIBLE CONTINUER, PROGRAMME ENDOMMAGE\r\n"
    "¡CUIDADO! - IMPOSIBLE SEGUIR, PROGRAMA ESTROPEADO");

// Expects exactly one box, so a start-up that reports the same damage twice fails too. The ASSERT
// keeps shown[0] from being read when there is none.
void expectDamagedFilesBox(const RecordingMessageBoxes& boxes) {
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].icon, BoxIcon::error);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("KORVELAN"));
  EXPECT_EQ(boxes.shown[0].text, damagedFilesText);
}

// Each of these ends start-up with the box and no window: the eleven data
// files, from the first start-up checks to the last, and the flags.
class MissingFileTest : public WindowFixture, public ::testing::WithParamInterface<const char*> {};

// Start-up has to stop cleanly as well as say so: load() fails, the window is unloaded and never
// visible, and the message catalogue is not left open.
TEST_P(MissingFileTest, ShowsTheBoxAndNoWindow) {
  fs::remove(findDataFile(dataDir, GetParam()));
  EXPECT_FALSE(load());
  expectDamagedFilesBox(boxes);
  EXPECT_TRUE(window().isUnloaded());
  EXPECT_FALSE(window().isVisible());
  EXPECT_FALSE(window().isCatalogueOpen());
}

INSTANTIATE_TEST_SUITE_P(DataFiles, MissingFileTest,
                         ::testing::Values("zelr1.dat", "zelr2.dat", "zelr3.dat", "zelr4.dat", "zelr8.dat",
                                           "zelr22.dat", "newzel.lib", "newzel.bit", "newzel.tim",
                                           "newlib.dat", "message.dat", "it.gif", "es.gif"));

TEST_F(StartupTest, StartSoundPlaysBeforeTheFileCheck) {
  fs::remove(findDataFile(dataDir, "zelr4.dat"));
  EXPECT_FALSE(load());
  // The sound is recorded although load() failed over a missing file, so it must have been started
  // before that check.
  ASSERT_EQ(sound.files.size(), 1u);
  EXPECT_EQ(sound.files[0].filename(), "start.wav");
}

TEST_F(StartupTest, DataFilesAreFoundWhateverTheirCase) {
  // Only the case of the name changes. The lookup has to ignore case, also where the file system
  // tells the two names apart.
  fs::rename(findDataFile(dataDir, "zelr8.dat"), dataDir / "ZELR8.DAT");
  EXPECT_TRUE(load());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartupTest, AnEmptyDataFilePassesThePresenceCheck) {
  // For this file start-up asks only whether it exists. The brand table in the next test is read
  // as well, so there an empty file is damage.
  writeText(findDataFile(dataDir, "zelr8.dat"), "");
  EXPECT_TRUE(load());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartupTest, ABrandTableWithoutARecordIsDamage) {
  writeText(findDataFile(dataDir, "zelr3.dat"), "");
  EXPECT_FALSE(load());
  expectDamagedFilesBox(boxes);
}

// A catalogue that cannot serve the window is as damaged as a missing one.
class DamagedCatalogueTest : public WindowFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedCatalogueTest, ShowsTheDamagedFilesBox) {
  writeText(findDataFile(dataDir, "message.dat"), GetParam());
  EXPECT_FALSE(load());
  expectDamagedFilesBox(boxes);
}

// A file with nothing in it, one without a section header, and one whose section ends long before
// the last message the window needs.
INSTANTIATE_TEST_SUITE_P(Catalogues, DamagedCatalogueTest,
                         ::testing::Values("", "no section at all\r\n", "#en\r\nEN  English\r\nshort\r\n"));

TEST_F(StartupTest, FirstState) {
  ASSERT_TRUE(load());
  const WizardState& s = window().state();
  EXPECT_EQ(s.step, Step::languageChoice);
  EXPECT_EQ(s.flags.helpVisible, false);
  EXPECT_EQ(hid.openHandles(), 0u);  // the interface is looked for at the first transfer only
  EXPECT_EQ(s.interface.foundInterface.found, InterfaceFound::none);
  EXPECT_EQ(s.flags.technicianView, false);
  const FeatureBlock feature = {0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  EXPECT_EQ(s.choice.featureBlock, feature);
  EXPECT_GE(s.tables.brands.brandCount, 1);
  // The count is kept apart from the list of names, so the two have to agree.
  EXPECT_EQ(static_cast<std::size_t>(s.tables.brands.brandCount), s.tables.brands.brandNames.size());
  // The four helpers must exist once load() has succeeded, even though no transfer has begun.
  EXPECT_NE(window().notificationSounds, nullptr);
  EXPECT_NE(window().interfaceLink, nullptr);
  EXPECT_NE(window().imageBuilder, nullptr);
  EXPECT_NE(window().transferSound, nullptr);
}

TEST_F(StartupTest, WindowCaptionSizeAndColour) {
  ASSERT_TRUE(load());
  SetupWindow& f = window();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("KORVELAN - TAVO RC / PRISA RC"));
  EXPECT_EQ(f.size(), QSize(494, 275));
  // Equal minimum and maximum sizes are what keeps the user from resizing the window.
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(f.palette().color(QPalette::Window), QColor(208, 208, 208));
  const QPoint offCentre = f.frameGeometry().center() - f.screen()->availableGeometry().center();
  // Horizontal and vertical distance together may come to 2 pixels, which leaves room for the
  // rounding when a centre is halved.
  EXPECT_LE(offCentre.manhattanLength(), 2);
  EXPECT_FALSE(f.windowIcon().isNull());
}

// Installed, the icons stand once, in the icon theme beside the data folder
// (<prefix>/share/icons/hicolor), and the window takes them from there.
TEST_F(StartupTest, WindowIconFromTheIconTheme) {
  // The theme is a neighbour of the data folder, so the path goes up one level first.
  const fs::path theme = dataDir / ".." / "icons" / "hicolor";
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    const fs::path apps = theme / (side + "x" + side) / "apps";
    fs::create_directories(apps);
    // Moves the icons instead of copying them, so the data folder has none left and the theme must
    // supply them. The application id and ".png" are joined as literals before the path is put
    // together.
    fs::rename(dataDir / "icons" / ("tavo-setup-" + side + ".png"), apps / TAVO_APP_ID ".png");
  }
  ASSERT_TRUE(load());
  const QIcon icon = window().windowIcon();
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes().size(), 7);
}

TEST_F(StartupTest, ShowsOnlyTheBackgroundFlagsAndLabels) {
  ASSERT_TRUE(load());
  SetupWindow& f = window();
  for (QWidget* w : std::initializer_list<QWidget*>{
           backButton(), nextButton(), helpButton(), helpBox(), modelEntry(), serviceEntry(), captionLabel(),
           statusLabel(), logo(), usbKeypadPicture(), soundKeypadPicture(), modelList(), brandEntry(),
           folderList(), codeFileList(), codeFileOption(), codeNumberOption()})
    EXPECT_TRUE(w->isHidden()) << w->metaObject()->className();
  // The catalogue stays open while the flags show, since the section of the chosen language is
  // still to be read from it.
  EXPECT_TRUE(f.isCatalogueOpen());
  ASSERT_EQ(flagButtons().size(), 5u);
  // The flags stand 690 twips apart, which is 46 pixels: 450, 1140, 1830 and so on.
  const int tops[] = {450, 1140, 1830, 2520, 3210};
  // A label is the first four characters of the language's label line, blanks included. "DE
  // language de" gives "DE  " here and leaves "language de" for the tooltip.
  const char* labels[] = {"IT  ", "EN  ", "DE  ", "FR  ", "ES  "};
  ASSERT_EQ(f.drawnTexts().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    QPushButton* flag = flagButtons()[i];
    EXPECT_TRUE(isShown(flag));
    EXPECT_EQ(topOf(flag), tops[i]);
    EXPECT_EQ(leftOf(flag), 6195);  // 6200 twips on whole pixels
    EXPECT_EQ(flag->size(), QSize(42, 26));
    const DrawnText& label = f.drawnTexts()[i];
    EXPECT_EQ(label.text, QString::fromLatin1(labels[i]));
    EXPECT_EQ(label.x, 5600);
    EXPECT_EQ(label.y, tops[i] + 30);
    EXPECT_EQ(label.size, 14);
    EXPECT_EQ(label.colour, 8);
    EXPECT_TRUE(label.bold);
    EXPECT_EQ(label.fontName, f.labelFontName());
  }
  EXPECT_EQ(flagButtons()[2]->toolTip(), QStringLiteral("language de"));
  EXPECT_FALSE(f.fontBold());
  // The picture is optional: without a background.png in the data folder the window opens all the
  // same.
  EXPECT_TRUE(f.isBackgroundShown() || findDataFile(dataDir, "background.png").empty());
}

TEST_F(StartupTest, FlagLabelFontIsArialUnlessArialNarrowIsInstalled) {
  ASSERT_TRUE(load());
  // Asks the machine which fonts it has, so the test holds with and without Arial Narrow.
  const bool narrow = QFontDatabase::families().contains(QStringLiteral("Arial Narrow"));
  EXPECT_EQ(window().labelFontName(), narrow ? QStringLiteral("Arial Narrow") : QStringLiteral("Arial"));
}

// One whole section: the header, the label line, then every message the window uses.
std::string wholeSection(const std::string& header, const std::string& label) {
  std::string text = header + "\r\n" + label + "\r\n";
  // Starts at 2 because the header counts as message 0 and the label line as message 1. It runs
  // through the last message, as a shorter section would be taken for damage.
  for (int n = 2; n <= tavo::lastWindowMessage; ++n) text += "message " + std::to_string(n) + "\r\n";
  return text;
}

TEST_F(StartupTest, LabelLineShorterThanFourCharacters) {
  writeText(dataDir / "message.dat", wholeSection("#it", "ITA"));
  ASSERT_TRUE(load());
  ASSERT_EQ(flagButtons().size(), 1u);
  // With only three characters the label is the whole line, so nothing is left for a tooltip.
  EXPECT_EQ(window().drawnTexts().at(0).text, QStringLiteral("ITA"));
  EXPECT_TRUE(flagButtons()[0]->toolTip().isEmpty());
}

TEST_F(StartupTest, TooltipIsPlainText) {
  writeText(dataDir / "message.dat", wholeSection("#it", "ITA <b>bold</b>"));
  ASSERT_TRUE(load());
  const QString tip = flagButtons()[0]->toolTip();
  // Qt shows a tooltip that looks like markup as rich text. The angle brackets have to be escaped
  // for the user to see them as written.
  EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;"))) << tip.toStdString();
}

TEST_F(StartupTest, LanguageChoiceLoadsTheSectionAndOpensTheWelcomeScreen) {
  ASSERT_TRUE(load());
  SetupWindow& f = window();
  // The flags follow the order of the sections, so index 2 is the German one.
  click(flagButtons()[2]);
  EXPECT_EQ(f.state().step, tavo::Step::welcome);
  EXPECT_EQ(message(0), QStringLiteral("#de section"));
  EXPECT_EQ(message(1), QStringLiteral("DE  language de"));
  EXPECT_EQ(message(tavo::lastWindowMessage), QStringLiteral("de %1").arg(tavo::lastWindowMessage));
  // The next header is read too.
  EXPECT_EQ(message(tavo::lastWindowMessage + 1), QStringLiteral("#fr section"));
  // Reading stops at the header of the next section, so nothing of the French messages comes in.
  EXPECT_TRUE(message(tavo::lastWindowMessage + 2).isEmpty());
  EXPECT_FALSE(f.isCatalogueOpen());
  EXPECT_FALSE(f.isBackgroundShown());
  for (QPushButton* flag : flagButtons()) EXPECT_TRUE(flag->isHidden());
  EXPECT_EQ(f.state().flags.fontName, "Arial");
  for (QWidget* w :
       std::initializer_list<QWidget*>{helpBox(), backButton(), nextButton(), helpButton(), captionLabel(),
                                       statusLabel(), modelList(), folderList(), codeFileList()})
    EXPECT_EQ(w->font().family(), QStringLiteral("Arial"));
  EXPECT_TRUE(helpButton()->font().bold());
  // The flag labels were drawn on the window and are not widgets, so hiding the buttons does not
  // remove them.
  for (const DrawnText& t : f.drawnTexts()) EXPECT_FALSE(t.text.startsWith(QStringLiteral("DE  ")));
}

TEST_F(StartupTest, LastSectionEndsAtTheEndOfTheFile) {
  ASSERT_TRUE(load());
  click(flagButtons()[4]);
  EXPECT_EQ(message(tavo::lastWindowMessage), QStringLiteral("es %1").arg(tavo::lastWindowMessage));
  // Spanish is the last section. No header follows it, so the place after the last message stays
  // empty, unlike after German.
  EXPECT_TRUE(message(tavo::lastWindowMessage + 1).isEmpty());
}

TEST_F(StartupTest, JoinMessages) {
  loadAndChoose(1);
  // Each message is followed by a line break, the last one included.
  EXPECT_EQ(joined(24, 25), QStringLiteral("en 24\r\nen 25\r\n"));
  // A range whose end lies before its start gives an empty text.
  EXPECT_TRUE(joined(5, 4).isEmpty());
}

TEST_F(StartupTest, ClosingAtTheLanguageChoiceClosesTheCatalogueAndTheLink) {
  ASSERT_TRUE(load());
  window().close();
  // Closing at this early step has to run the same unloading, although no section was chosen and
  // the catalogue was still open.
  EXPECT_TRUE(window().isUnloaded());
  EXPECT_FALSE(window().isCatalogueOpen());
  EXPECT_FALSE(window().interfaceLink->isOpen());
  EXPECT_TRUE(hid.journal().empty());  // no device was ever opened
}

}  // namespace
}  // namespace tavo::testing
