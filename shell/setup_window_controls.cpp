// The window and its controls: kinds, fonts, colours and first places.
#include "shell/setup_window.h"

#include "database/data_files.h"
#include "platform/qt/desktop_folder.h"
#include "platform/sound/sound_factory.h"
#include "shell/layout.h"
#include "shell/light_surface.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QIcon>
#include <QPainter>

#include <cstdlib>
#include <optional>
#include <type_traits>

using namespace tavo;

namespace {

// The window's own grey, put behind labels and radio buttons too, so that they blend into the
// window.
const QColor windowColour(208, 208, 208);
const QColor buttonColour(224, 224, 224);

// The role picks the part that takes the colour: Window for labels, Button for push buttons, Base
// for fields and lists. The palette starts as a copy of the widget's own, so its other roles stay,
// and text turns black whatever the desktop theme says.
void setColours(QWidget* w, const QColor& background, QPalette::ColorRole role) {
  QPalette p = w->palette();
  p.setColor(role, background);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::WindowText, Qt::black);
  w->setPalette(p);
}

// How a control looks beyond its font.
enum class Look {
  plain,         // as the style draws it
  label,         // on the window's grey
  option,        // a radio button on the window's grey, in no group of its own
  picture,       // a picture scaled to its place until start-up
  wizardButton,  // Back, Next, Help
  white,         // a field or a list
};

void applyLook(QWidget* w, Look look) {
  switch (look) {
    case Look::plain:
      break;
    case Look::label:
      setColours(w, windowColour, QPalette::Window);
      break;
    case Look::option:
      // The colour goes to the role this widget really paints its background with. Without
      // auto-fill, Qt would not paint that background for a child widget.
      setColours(w, windowColour, w->backgroundRole());
      w->setAutoFillBackground(true);
      // Qt makes radio buttons of one parent exclusive by default and then refuses to uncheck the
      // checked one. With that off, the clicked handlers in connectControls can clear the other
      // option themselves.
      if (auto* option = qobject_cast<QAbstractButton*>(w)) option->setAutoExclusive(false);
      break;
    case Look::picture:
      // Scaling lasts only until finalPlaces, which turns it off and gives the label its picture's
      // size.
      if (auto* picture = qobject_cast<QLabel*>(w)) picture->setScaledContents(true);
      break;
    case Look::wizardButton:
      setColours(w, buttonColour, QPalette::Button);
      break;
    case Look::white:
      setColours(w, Qt::white, QPalette::Base);
      break;
  }
}

// Makes the control of its kind on the window and keeps it under its member.
using MakeControl = QWidget* (*)(WindowControls& controls, QWidget* window);

// The member pointer is a template argument, so each instantiation is a plain function that fits
// MakeControl and can stand in the table. The class to create is read from the member's own type,
// so a row cannot make a control of the wrong kind.
template <auto member>
QWidget* make(WindowControls& controls, QWidget* window) {
  using Control = std::remove_pointer_t<std::remove_reference_t<decltype(controls.*member)>>;
  // The window becomes the parent and deletes the control; the member set below is only a pointer
  // for access.
  auto* control = new Control(window);
  controls.*member = control;
  return control;
}

// Flag buttons live in a vector, not in a member of their own, so make cannot serve them. The
// table calls this once and so creates element 0, which connectControls and flagButton rely on.
QWidget* makeFlagButton(WindowControls& controls, QWidget* window) {
  auto* button = new FlagButton(window);
  controls.flagButtons.push_back(button);
  return button;
}

// One control: its name (the member and the objectName), its kind, first
// place, look and font (the window's when none), and what its kind takes.
struct ControlRow {
  const char* name;
  MakeControl make;
  layout::Rect place;
  Look look;
  std::optional<layout::Font> font = std::nullopt;
  const char* caption = "";                     // an option's text
  std::optional<int> maxLength = std::nullopt;  // an entry's characters
};

using C = WindowControls;

// In the order they are made: later controls are drawn over earlier ones (the
// labels and pictures first, the help box last, over the screen it explains),
// and Tab visits the shown ones in reading order (focusNextPrevChild). Every
// control starts hidden.
const ControlRow controlRows[] = {
    {"captionLabel", make<&C::captionLabel>, layout::captionLabel, Look::label, layout::labelFont},
    {"logo", make<&C::logo>, layout::logo, Look::picture},
    {"statusLabel", make<&C::statusLabel>, layout::statusLabel, Look::label, layout::labelFont},
    {"usbKeypadPicture", make<&C::usbKeypadPicture>, layout::usbKeypadPicture, Look::picture},
    {"soundKeypadPicture", make<&C::soundKeypadPicture>, layout::soundKeypadPicture, Look::picture},
    {"backButton", make<&C::backButton>, layout::backButton, Look::wizardButton, layout::buttonFont},
    {"nextButton", make<&C::nextButton>, layout::nextButton, Look::wizardButton, layout::buttonFont},
    {"brandEntry", make<&C::brandEntry>, layout::brandEntry, Look::white, layout::entryFont},
    {"modelList", make<&C::modelList>, layout::modelList, Look::white, layout::modelListFont},
    {"notListedButton", make<&C::notListedButton>, layout::notListedButton, Look::wizardButton,
     layout::buttonFont},
    {"applianceKindList", make<&C::applianceKindList>, layout::applianceKindList, Look::white,
     layout::modelListFont},
    {"yesButton", make<&C::yesButton>, layout::yesButton, Look::wizardButton, layout::buttonFont},
    {"noButton", make<&C::noButton>, layout::noButton, Look::wizardButton, layout::buttonFont},
    {"checkSoundButton", make<&C::checkSoundButton>, layout::checkSoundButton, Look::wizardButton,
     layout::buttonFont},
    {"testVolumeButton", make<&C::testVolumeButton>, layout::testVolumeButton, Look::wizardButton,
     layout::buttonFont},
    {"modelEntry", make<&C::modelEntry>, layout::modelEntry, Look::white, layout::entryFont, "", 35},
    {"anotherButton", make<&C::anotherButton>, layout::anotherButton, Look::wizardButton, layout::buttonFont},
    {"helpButton", make<&C::helpButton>, layout::helpButton, Look::wizardButton, layout::buttonFont},
    {"flagButtons", makeFlagButton, layout::firstFlagButton, Look::plain},
    {"codeNumberOption", make<&C::codeNumberOption>, layout::codeNumberOption, Look::option, {}, "PROG. N°"},
    {"codeFileOption", make<&C::codeFileOption>, layout::codeFileOption, Look::option, {}, "FILE"},
    {"serviceEntry", make<&C::serviceEntry>, layout::serviceEntry, Look::white, {}, "", 3},
    {"folderList", make<&C::folderList>, layout::folderList, Look::white},
    {"codeFileList", make<&C::codeFileList>, layout::codeFileList, Look::white},
    {"helpBox", make<&C::helpBox>, layout::helpBoxBeforeStart, Look::white},
};

// Runs once for each table row, straight after the control is made. The casts let one routine
// serve every kind: a caption reaches only radio buttons and a length limit only line entries.
void setUp(QWidget* w, const ControlRow& row) {
  w->setObjectName(QLatin1String(row.name));
  // A row without a font leaves the control with the one inherited from the window, which the
  // constructor sets before it makes the controls.
  if (row.font) w->setFont(windowFont(*row.font));
  applyLook(w, row.look);
  // The captions are UTF-8 because of the degree sign in "PROG. N°"; reading them as Latin-1 would
  // show two characters for it.
  if (auto* option = qobject_cast<QRadioButton*>(w)) option->setText(QString::fromUtf8(row.caption));
  // With the table's values, serviceEntry takes at most 3 characters and modelEntry 35. brandEntry
  // has no limit in its row and keeps Qt's default.
  if (auto* entry = qobject_cast<QLineEdit*>(w); entry && row.maxLength) entry->setMaxLength(*row.maxLength);
  place(w, row.place);
  // Children of a window that is not yet shown would appear together with it; an explicit hide
  // keeps each one hidden until it is shown by name.
  w->hide();
}

}  // namespace

SetupWindow::SetupWindow(Services services) : QWidget(nullptr), services_(std::move(services)) {
  if (!services_.boxes) {
    ownBoxes_ = makeQtMessageBoxes();
    services_.boxes = ownBoxes_.get();
  }
  if (!services_.openSoundInput) services_.openSoundInput = [] { return tavo::sound::makeSoundInput(); };
  if (!services_.desktopFolder) services_.desktopFolder = [] { return tavo::desktopFolder(); };
  if (!services_.environment)
    services_.environment = [](const char* name) {
      const char* value = std::getenv(name);
      return std::string(value ? value : "");
    };

  setWindowTitle(QStringLiteral("KORVELAN - TAVO RC / PRISA RC"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(pixels(layout::clientWidth), pixels(layout::clientHeight));
  setPalette(lightSurfacePalette());
  setAutoFillBackground(true);
  setFont(windowFont(layout::windowTextFont));

  createControls();
  loadPictures();
  connectControls();
  qApp->installEventFilter(this);
}

// Walks the table in order, which fixes the stacking. The folder paths are set before
// connectControls runs, so these first changes do not reach onFolderChanged.
void SetupWindow::createControls() {
  for (const ControlRow& row : controlRows) setUp(row.make(*this, this), row);

  // Both lists start in the data folder, as the program's current folder.
  const QString start = QDir(QString::fromStdString(services_.dataDir.string())).absolutePath();
  folderList->setPath(start);
  codeFileList->setFolder(start);
}

void SetupWindow::connectControls() {
  connect(backButton, &QPushButton::clicked, this, [this] { userAction([this] { onBack(); }); });
  connect(nextButton, &QPushButton::clicked, this, [this] { userAction([this] { onNext(); }); });
  connect(helpButton, &QPushButton::clicked, this, [this] { userAction([this] { onHelp(); }); });
  connect(anotherButton, &QPushButton::clicked, this, [this] { userAction([this] { onProgramAnother(); }); });
  connect(flagButtons[0], &QPushButton::clicked, this,
          [this] { userAction([this] { onLanguageChosen(0); }); });
  // Each screen connects the controls that are its own.
  for (const tavo::StepRow& row : tavo::stepRows())
    screens_.push_back(row.screen ? row.screen(*this) : nullptr);
}

// A file that cannot be read or decoded gives a null pixmap, not an error; callers test isNull or
// show an empty picture.
QPixmap SetupWindow::pixmapOf(const std::filesystem::path& file) {
  // Read here rather than by name: a folder name need not be UTF-8.
  const auto bytes = readWholeFile(file, maxPictureBytes);
  QPixmap pixmap;
  if (bytes) pixmap.loadFromData(bytes->data(), static_cast<uint>(bytes->size()));
  return pixmap;
}

QPixmap SetupWindow::picture(const char* name) const {
  const auto file = findDataFile(ownFilesDir(), name);
  if (file.empty()) return {};
  return pixmapOf(file);
}

void SetupWindow::loadPictures() {
  background_ = picture("background.png");
  logo->setPixmap(picture("logo.png"));
  usbKeypadPicture->setPixmap(picture("keypad-usb.png"));
  soundKeypadPicture->setPixmap(picture("keypad-sound.png"));
  // Beside the data in a source tree; in the icon theme's folders once
  // installed (<prefix>/share/icons/hicolor beside <prefix>/share/tavo-setup).
  const auto themeDir = ownFilesDir() / ".." / "icons" / "hicolor";
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    auto file = findDataFile(ownFilesDir() / "icons", "tavo-setup-" + side + ".png");
    if (file.empty()) file = findDataFile(themeDir / (side + "x" + side) / "apps", TAVO_APP_ID ".png");
    if (!file.empty()) icon.addPixmap(pixmapOf(file));
  }
  if (!icon.isNull()) setWindowIcon(icon);
}

// The places that start-up gives the controls once the flags are built.
void SetupWindow::finalPlaces() {
  place(helpBox, layout::helpBox);
  // Reads the height that place has just set, so it must follow that call.
  helpBox->fitWholeLines(helpBox->height());
  for (QLabel* image : {logo, usbKeypadPicture, soundKeypadPicture}) {
    image->setScaledContents(false);
    const QPixmap pixmap = image->pixmap();
    // The label takes the picture's natural size: a 200 by 80 picture gives a 200 by 80 label.
    // With no picture it keeps its size from the table.
    if (!pixmap.isNull()) image->resize(pixmap.size());
  }
  moveTo(logo, layout::logoFromStart);
  setTop(modelList, layout::modelListTopFromStart);
  setHeight(modelList, layout::modelListHeightFromStart);
  captionLabel->setTransparent(true);
  for (QLabel* image : {usbKeypadPicture, soundKeypadPicture}) moveTo(image, layout::keypadPictureFromStart);
  setTop(folderList, layout::folderListTopFromStart);
  setHeight(folderList, layout::folderListHeightFromStart);
  // Takes top and height from folderList, so it must follow the two calls above; its own left edge
  // and width stay.
  codeFileList->setGeometry(codeFileList->x(), folderList->y(), codeFileList->width(), folderList->height());
}

// The background goes first, or it would cover the texts. Both lie beneath the child controls.
void SetupWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!background_.isNull()) painter.drawPixmap(0, 0, background_);
  paintDrawnTexts(painter, drawnTexts_);
}

// Nothing is drawn here: the text is stored and drawn again at every paint until clearDrawnTexts.
// The bold setting is stored with it, so a later setFontBold does not alter texts already printed.
void SetupWindow::printText(const QString& text, const std::string& fontName, int x, int y, double size,
                            int colour) {
  drawnTexts_.push_back({text, QString::fromStdString(fontName), x, y, size, colour, fontBold_});
  update();
}

void SetupWindow::clearDrawnTexts() {
  drawnTexts_.clear();
  update();
}

void SetupWindow::removeBackground() {
  // A null pixmap is what paintEvent takes as no background.
  background_ = QPixmap();
  update();
}
