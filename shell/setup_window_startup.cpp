// Start-up, the flag buttons of the language choice, and shutdown.
#include "shell/setup_window.h"

#include "catalogue/message_file.h"
#include "core/data_lookup.h"
#include "database/data_files.h"
#include "shell/desktop_language.h"
#include "shell/problem_report.h"
#include "shell/setup_window_accessible.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QScreen>
#include <QTextDocument>

using tavo::Msg;

using namespace tavo;

namespace {

// Shown before any language is chosen, so it cannot come from the catalogue.
const QString damagedFilesText = QStringLiteral(
    "ATTENZIONE! - IMPOSSIBILE CONTINUARE, PROGRAMMA DANNEGGIATO\r\n"
    "ATTENTION! - DAMAGED FILES,\r\n"
    "ACTHUNG! - UNMÖGLICH WEITERFÜHREN, BESCHÄDIGTES PROGRAMM\r\n"
    "ATTENTION! - IMPOSSIBLE CONTINUER, PROGRAMME ENDOMMAGE\r\n"
    "¡CUIDADO! - IMPOSIBLE SEGUIR, PROGRAMA ESTROPEADO");

// "Arial Narrow" only when a screen font has exactly that name.
QString chooseLabelFont() {
  // Surrounding blanks in a family name are ignored, but a longer name that merely contains these
  // words does not match.
  for (const QString& family : QFontDatabase::families())
    if (family.trimmed() == QStringLiteral("Arial Narrow")) return QStringLiteral("Arial Narrow");
  return QStringLiteral("Arial");
}

// Works on a copy of the widget's own font, so size and weight stay as they were and only the
// family changes.
void setFontName(QWidget* w, const QString& name) {
  QFont font = w->font();
  font.setFamily(name);
  w->setFont(font);
}

// A tooltip that Qt would take for rich text is escaped first, so its characters appear as written
// instead of being read as markup.
QString tooltipText(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

}  // namespace

// Runs as one user action, so a close asked for meanwhile, by the user or by reportDamagedFiles,
// is only noted and carried out when the action ends. Each failure returns early and leaves loaded
// false.
bool SetupWindow::start() {
  bool loaded = false;
  userAction([&] {
    tavo::installWindowAccessibility();
    createComponents();
    playSound("start.wav");
    wizard_.setHelpVisible(false);
    wizard_.keepInterface({});
    wizard_.setTechnicianView(false);
    wizard_.keepFeatureBlock(defaultFeatureBlock());
    // Every data file must be found before the window appears; the first one that is not ends the
    // start.
    for (std::string_view name : dataFileNames) {
      if (const auto file = locateDataFile(name == ownFilesMarker ? ownFilesDir() : dataDir(), name); !file) {
        tavo::reportProblem(file.reason());
        reportDamagedFiles();
        return;
      }
    }
    centreOnScreen();
    show();
    letEventsRun();
    centreOnScreen();  // again, now that the window's frame is known
    if (!loadDatabaseTables()) {
      reportDamagedFiles();
      return;
    }
    labelFont_ = chooseLabelFont();
    // Element 0 is the pattern whose geometry flagButton copies, so it is placed before the flags
    // are built.
    setLeft(flagButtons[0], tavo::layout::flagLeft);
    setFontBold(true);
    const bool built = buildFlagButtons();
    // Set back before the result is looked at, so the bold font does not outlast a failed build.
    setFontBold(false);
    if (!built) return;
    finalPlaces();
    // A keyboard user starts on the flag of the desktop's language (the first
    // when it is none of them), and sees the focus frame from the first screen
    // on, not only once Tab was used (showing the window cleared it).
    firstFocusedFlag()->setFocus();
    setAttribute(Qt::WA_KeyboardFocusChange);
    loaded = true;
  });
  // The window may have been closed during letEventsRun although loading went through; by now
  // userAction has carried that close out and unloaded_ tells of it.
  return loaded && !unloaded_;
}

// Moves the window by the distance between the two centres. With the free screen area centred at
// (960, 540), the frame at (400, 300) and the window at (100, 80), the shift is (560, 240) and the
// new position (660, 320).
void SetupWindow::centreOnScreen() {
  if (const QScreen* s = screen()) move(pos() + s->availableGeometry().center() - frameGeometry().center());
}

bool SetupWindow::buildFlagButtons() {
  // A catalogue without a section, or with a section short of the window's
  // messages, is as damaged as a missing one.
  const auto bytes = loadCatalogue(ownFilesDir());
  if (!bytes) {
    tavo::reportProblem(bytes.reason());
    reportDamagedFiles();
    return false;
  }
  // Kept after the flags are built, because onLanguageChosen reads the chosen section's messages
  // from it.
  catalogue_ = *bytes;
  const auto sections = listLanguages(*catalogue_);
  int top = tavo::layout::firstFlagTop;
  for (std::size_t index = 0; index < sections.size(); ++index) {
    const LanguageSection& section = sections[index];
    // The section is stored under the same index as its button; onLanguageChosen and
    // firstFocusedFlag rely on that match.
    wizard_.keepLanguageSection(index, section.offset, section.code);
    const auto flag = flagPicture(ownFilesDir(), section);
    if (!flag) {
      tavo::reportProblem(flag.reason());
      reportDamagedFiles();
      return false;
    }
    QPushButton* button = flagButton(static_cast<int>(index));
    button->setIcon(QIcon(pixmapOf(*flag)));
    setTop(button, top);
    button->show();
    button->setToolTip(tooltipText(QString::fromStdString(section.tooltip)));
    button->setAccessibleName(QString::fromStdString(section.tooltip));  // the language, in itself
    printText(QString::fromStdString(section.label), labelFont_.toStdString(), tavo::layout::flagLabelLeft,
              top + tavo::layout::flagLabelDrop, tavo::layout::flagLabelSize, tavo::layout::flagLabelColour);
    // Counted in layout units, for the button and its label alike.
    top += tavo::layout::flagRowHeight;
  }
  return true;
}

// Element index of the flag array; further elements are copies of element 0.
QPushButton* SetupWindow::flagButton(int index) {
  // Fills the array up to the index asked for: with only element 0 present, index 2 creates
  // elements 1 and 2.
  while (static_cast<int>(flagButtons.size()) <= index) {
    const int element = static_cast<int>(flagButtons.size());
    auto* button = new FlagButton(this);
    button->setObjectName(flagButtons[0]->objectName());
    button->setGeometry(flagButtons[0]->geometry());
    setLeft(button, tavo::layout::flagLeft);
    button->hide();
    // The element number is captured by value, so each button reports its own place. userAction
    // drops the click while another action is running.
    connect(button, &QPushButton::clicked, this,
            [this, element] { userAction([this, element] { onLanguageChosen(element); }); });
    flagButtons.push_back(button);
  }
  FlagButton* button = flagButtons[static_cast<std::size_t>(index)];
  const int margin = tavo::pixels(tavo::layout::flagIconMargin);
  // The margin is taken off on both sides: a button 40 pixels wide with a margin of 3 gets an icon
  // 34 wide.
  button->setIconSize(button->size() - QSize(2 * margin, 2 * margin));
  return button;
}

void SetupWindow::onLanguageChosen(int index) {
  // The catalogue is dropped once a language is taken, so a second choice ends here.
  if (!catalogue_ || index < 0 || index >= static_cast<int>(flagButtons.size())) return;
  const auto section = static_cast<std::size_t>(index);
  // The messages are read before the catalogue is released below, and everything after this line
  // that calls message() depends on them.
  wizard_.chooseLanguage(readMessages(*catalogue_, state().tables.languageOffsets[section]),
                         state().tables.languageCodes[section], "Arial");
  catalogue_.reset();
  for (QPushButton* flag : flagButtons) flag->hide();
  removeBackground();
  clearDrawnTexts();
  const QString font = QString::fromStdString(state().flags.fontName);
  for (QWidget* w : std::initializer_list<QWidget*>{
           helpBox, backButton, nextButton, helpButton, anotherButton, captionLabel, statusLabel, modelList,
           folderList, codeFileList, notListedButton, applianceKindList, yesButton, noButton,
           checkSoundButton, testVolumeButton})
    setFontName(w, font);
  // Comes after the fonts are set, since the height of a whole line depends on the font.
  helpBox->fitWholeLines(tavo::pixels(tavo::layout::helpBox.height));
  anotherButton->setText(message(Msg::programAnother));
  nameControls(*this, *this);
  // Last, because it opens the welcome screen, which should find fonts, texts and accessible names
  // in place.
  advance(tavo::StepEvent::languageChosen);
}

QPushButton* SetupWindow::firstFocusedFlag() const {
  // The desktop's order of languages outranks the order of the flags: with fr before de on the
  // desktop and flags it, de, fr, the third flag is returned. Flags that are not shown are passed
  // over.
  for (const std::string& code : tavo::desktopLanguages(services_.environment))
    for (std::size_t i = 0; i < flagButtons.size(); ++i)
      if (tavo::isShown(flagButtons[i]) && state().tables.languageCodes[i] == code) return flagButtons[i];
  return flagButtons[0];
}

// Inside a user action closeWindow only notes the request and returns, so callers must stop their
// own work after this call.
void SetupWindow::reportDamagedFiles() {
  showBox(BoxIcon::error, QStringLiteral("KORVELAN"), damagedFilesText);
  closeWindow();
}

void SetupWindow::closeWindow() {
  // Closing now would release the devices under the running handler; userAction or letEventsRun
  // calls again once the depth is back to 0.
  if (actionDepth_ > 0) {
    closeRequested_ = true;
    return;
  }
  close();
  // close() normally reaches closeEvent, which has then released the devices already; this covers
  // the case where it did not.
  if (!unloaded_) releaseDevices();
}

// Runs its work once, whichever way the window closes. Afterwards unloaded_ makes pumpEvents
// answer stopNow and keeps handleKeyPress from clicking a button.
void SetupWindow::releaseDevices() {
  if (unloaded_) return;
  catalogue_.reset();
  shutdownLink();
  setBusyPointer(false);
  unloaded_ = true;
}

// The enumerator's value is the message number in the table, so Msg must keep step with the
// catalogue's numbering.
QString SetupWindow::message(tavo::Msg m) const {
  return QString::fromStdString(state().tables.messages.message(static_cast<int>(m)));
}

QString SetupWindow::joinMessages(tavo::Msg first, tavo::Msg last) const {
  return QString::fromStdString(
      state().tables.messages.joinMessages(static_cast<int>(first), static_cast<int>(last)));
}

void SetupWindow::showBox(BoxIcon icon, const QString& title, const QString& text) {
  services_.boxes->show(this, icon, title, text);
}

// Takes its title from the chosen language's messages; reportDamagedFiles, which also runs before
// there is a choice, calls showBox with fixed texts instead.
void SetupWindow::showError(const QString& text) {
  showBox(BoxIcon::error, message(Msg::warningTitle), text);
}

void SetupWindow::showWarning(const QString& text) {
  showBox(BoxIcon::exclamation, message(Msg::warningTitle), text);
}
