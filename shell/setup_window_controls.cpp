// The window and its controls: kinds, fonts, colours and first places.
#include "shell/setup_window.h"

#include "database/data_files.h"
#include "platform/qt/desktop_folder.h"
#include "shell/layout.h"
#include "shell/screens/screens.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QIcon>
#include <QPainter>

using namespace tavo;

namespace {

const QColor windowColour(208, 208, 208);
const QColor buttonColour(224, 224, 224);

void setColours(QWidget* w, const QColor& background, QPalette::ColorRole role) {
  QPalette p = w->palette();
  p.setColor(role, background);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::WindowText, Qt::black);
  w->setPalette(p);
}

void makeWhite(QWidget* w) { setColours(w, Qt::white, QPalette::Base); }

void makeWizardButton(WrapButton* button) {
  setColours(button, buttonColour, QPalette::Button);
  button->setFont(windowFont(layout::buttonFont));
}

}  // namespace

SetupWindow::SetupWindow(Services services) : QWidget(nullptr), services_(std::move(services)) {
  if (!services_.boxes) {
    ownBoxes_ = makeQtMessageBoxes();
    services_.boxes = ownBoxes_.get();
  }
  if (!services_.desktopFolder) services_.desktopFolder = [] { return tavo::desktopFolder(); };

  setWindowTitle(QStringLiteral("KORVELAN - TAVO RC / PRISA RC"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(pixels(layout::clientWidth), pixels(layout::clientHeight));
  setColours(this, windowColour, QPalette::Window);
  setAutoFillBackground(true);
  setFont(windowFont(layout::windowTextFont));

  createControls();
  loadPictures();
  connectControls();
  qApp->installEventFilter(this);
}

// Later siblings are drawn over earlier ones: the labels and pictures first, the
// help box last, so that it covers the screen it explains.
void SetupWindow::createControls() {
  captionLabel = new PlainLabel(this);
  captionLabel->setFont(windowFont(layout::labelFont));
  setColours(captionLabel, windowColour, QPalette::Window);
  place(captionLabel, layout::captionLabel);

  logo = new QLabel(this);
  logo->setScaledContents(true);
  place(logo, layout::logo);

  statusLabel = new PlainLabel(this);
  statusLabel->setFont(windowFont(layout::labelFont));
  setColours(statusLabel, windowColour, QPalette::Window);
  place(statusLabel, layout::statusLabel);

  usbKeypadPicture = new QLabel(this);
  usbKeypadPicture->setScaledContents(true);
  place(usbKeypadPicture, layout::usbKeypadPicture);

  soundKeypadPicture = new QLabel(this);
  soundKeypadPicture->setScaledContents(true);
  place(soundKeypadPicture, layout::soundKeypadPicture);

  backButton = new WrapButton(this);
  makeWizardButton(backButton);
  place(backButton, layout::backButton);

  nextButton = new WrapButton(this);
  makeWizardButton(nextButton);
  place(nextButton, layout::nextButton);

  brandEntry = new OpenComboBox(this);
  brandEntry->setFont(windowFont(layout::entryFont));
  makeWhite(brandEntry);
  place(brandEntry, layout::brandEntry);

  modelList = new ChoiceList(this);
  modelList->setFont(windowFont(layout::modelListFont));
  makeWhite(modelList);
  place(modelList, layout::modelList);

  modelEntry = new QLineEdit(this);
  modelEntry->setFont(windowFont(layout::entryFont));
  modelEntry->setMaxLength(35);
  makeWhite(modelEntry);
  place(modelEntry, layout::modelEntry);

  helpButton = new WrapButton(this);
  makeWizardButton(helpButton);
  place(helpButton, layout::helpButton);

  flagButtons.push_back(new QPushButton(this));
  place(flagButtons[0], layout::firstFlagButton);

  codeNumberOption = new QRadioButton(QStringLiteral("PROG. N°"), this);
  setColours(codeNumberOption, windowColour, codeNumberOption->backgroundRole());
  codeNumberOption->setAutoFillBackground(true);
  codeNumberOption->setAutoExclusive(false);
  place(codeNumberOption, layout::codeNumberOption);

  codeFileOption = new QRadioButton(QStringLiteral("FILE"), this);
  setColours(codeFileOption, windowColour, codeFileOption->backgroundRole());
  codeFileOption->setAutoFillBackground(true);
  codeFileOption->setAutoExclusive(false);
  place(codeFileOption, layout::codeFileOption);

  serviceEntry = new QLineEdit(this);
  serviceEntry->setMaxLength(3);
  makeWhite(serviceEntry);
  place(serviceEntry, layout::serviceEntry);

  folderList = new FolderList(this);
  makeWhite(folderList);
  place(folderList, layout::folderList);

  codeFileList = new FileList(this);
  makeWhite(codeFileList);
  place(codeFileList, layout::codeFileList);

  helpBox = new HelpBox(this);
  makeWhite(helpBox);
  place(helpBox, layout::helpBoxBeforeStart);

  for (QWidget* w : std::initializer_list<QWidget*>{
           helpBox, codeFileList, folderList, serviceEntry, codeFileOption, codeNumberOption, flagButtons[0],
           helpButton, modelEntry, modelList, brandEntry, nextButton, backButton, soundKeypadPicture,
           usbKeypadPicture, statusLabel, logo, captionLabel})
    w->hide();

  // Both lists start in the data folder, as the program's current folder.
  const QString start = QDir(QString::fromStdString(services_.dataDir.string())).absolutePath();
  folderList->setPath(start);
  codeFileList->setFolder(start);
}

void SetupWindow::connectControls() {
  connect(backButton, &QPushButton::clicked, this, [this] { userAction([this] { onBack(); }); });
  connect(nextButton, &QPushButton::clicked, this, [this] { userAction([this] { onNext(); }); });
  connect(helpButton, &QPushButton::clicked, this, [this] { userAction([this] { onHelp(); }); });
  connect(flagButtons[0], &QPushButton::clicked, this,
          [this] { userAction([this] { onLanguageChosen(0); }); });
  connect(modelList, &QListWidget::itemSelectionChanged, this, [this] {
    if (!modelList->selectedItems().isEmpty()) ::onModelSelected(*this);
  });
  connect(modelList, &QListWidget::itemDoubleClicked, this,
          [this] { userAction([this] { onModelActivated(); }); });
  connect(codeFileList, &QListWidget::itemSelectionChanged, this, [this] {
    if (!codeFileList->selectedItems().isEmpty()) onCodeFileSelected();
  });
  connect(codeFileList, &QListWidget::itemDoubleClicked, this,
          [this] { userAction([this] { onCodeFileActivated(); }); });
  connect(folderList, &FolderList::pathChanged, this, [this] { onFolderChanged(); });
  connect(serviceEntry, &QLineEdit::textChanged, this, [this] { onServiceEntryChanged(); });
  // One group: a click selects the option (also when it already was) and clears the other.
  connect(codeFileOption, &QRadioButton::clicked, this, [this] {
    codeFileOption->setChecked(true);
    codeNumberOption->setChecked(false);
    onCodeFileOption();
  });
  connect(codeNumberOption, &QRadioButton::clicked, this, [this] {
    codeNumberOption->setChecked(true);
    codeFileOption->setChecked(false);
    onCodeNumberOption();
  });
}

QPixmap SetupWindow::picture(const char* name) const {
  const auto file = findDataFile(ownFilesDir(), name);
  if (file.empty()) return {};
  return QPixmap(QString::fromStdString(file.string()));
}

void SetupWindow::loadPictures() {
  background_ = picture("background.png");
  logo->setPixmap(picture("logo.png"));
  usbKeypadPicture->setPixmap(picture("keypad-usb.png"));
  soundKeypadPicture->setPixmap(picture("keypad-sound.png"));
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const auto file = findDataFile(ownFilesDir() / "icons", "tavo-setup-" + std::to_string(size) + ".png");
    if (!file.empty()) icon.addFile(QString::fromStdString(file.string()));
  }
  if (!icon.isNull()) setWindowIcon(icon);
}

// The places that start-up gives the controls once the flags are built.
void SetupWindow::finalPlaces() {
  place(helpBox, layout::helpBox);
  for (QLabel* image : {logo, usbKeypadPicture, soundKeypadPicture}) {
    image->setScaledContents(false);
    const QPixmap pixmap = image->pixmap();
    if (!pixmap.isNull()) image->resize(pixmap.size());
  }
  moveTo(logo, layout::logoFromStart);
  setTop(modelList, layout::modelListTopFromStart);
  setHeight(modelList, layout::modelListHeightFromStart);
  captionLabel->setTransparent(true);
  for (QLabel* image : {usbKeypadPicture, soundKeypadPicture}) moveTo(image, layout::keypadPictureFromStart);
  setTop(folderList, layout::folderListTopFromStart);
  setHeight(folderList, layout::folderListHeightFromStart);
  codeFileList->setGeometry(codeFileList->x(), folderList->y(), codeFileList->width(), folderList->height());
}

void SetupWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!background_.isNull()) painter.drawPixmap(0, 0, background_);
  paintDrawnTexts(painter, drawnTexts_);
}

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
  background_ = QPixmap();
  update();
}
