// The window and its controls: kinds, fonts, colours and first places.
#include "shell/Form1.h"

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

// Text is set to black along with the background, so that a desktop theme with pale text stays
// readable on these fixed colours. The role depends on the widget: Base for fields and lists,
// Button for buttons, Window for labels and the form.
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
  button->setFont(windowFont(QStringLiteral("Arial"), 9, true));
}

}  // namespace

// Services the caller left empty are filled in here; ownBoxes_ keeps the default message boxes
// alive behind the pointer in services_. The order at the end matters: pictures go into labels
// that createControls makes, and signals are connected after the controls have their first
// contents, so that filling them runs no handler.
Form1::Form1(Services services) : QWidget(nullptr), services_(std::move(services)) {
  if (!services_.boxes) {
    ownBoxes_ = makeQtMessageBoxes();
    services_.boxes = ownBoxes_.get();
  }
  if (!services_.desktopFolder) services_.desktopFolder = [] { return tavo::desktopFolder(); };

  setWindowTitle(QStringLiteral("KORVELAN - TAVO RC / PRISA RC"));
  // CustomizeWindowHint switches off the default title bar buttons, so only the ones listed
  // appear. There is no maximize button, in keeping with the fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(pixels(layout::clientWidth), pixels(layout::clientHeight));
  setColours(this, windowColour, QPalette::Window);
  setAutoFillBackground(true);
  setFont(windowFont(QStringLiteral("Arial"), 9.75));

  createControls();
  loadPictures();
  connectControls();
  // Installed on the application, the filter sees the events of its other objects as well as the
  // form's; the destructor takes it off again.
  qApp->installEventFilter(this);
}

// Later siblings are drawn over earlier ones: the labels and pictures first, the
// help box last, so that it covers the screen it explains.
void Form1::createControls() {
  // The form is the parent of each control and deletes it, so these pointers need no cleanup.
  Label1 = new PlainLabel(this);
  Label1->setFont(windowFont(QStringLiteral("Arial"), 12, true));
  setColours(Label1, windowColour, QPalette::Window);
  place(Label1, layout::label1);

  Image1 = new QLabel(this);
  Image1->setScaledContents(true);
  place(Image1, layout::image1);

  Label3 = new PlainLabel(this);
  Label3->setFont(windowFont(QStringLiteral("Arial"), 12, true));
  setColours(Label3, windowColour, QPalette::Window);
  place(Label3, layout::label3);

  Image2 = new QLabel(this);
  Image2->setScaledContents(true);
  place(Image2, layout::image2);

  Image3 = new QLabel(this);
  Image3->setScaledContents(true);
  place(Image3, layout::image3);

  Command1 = new WrapButton(this);
  makeWizardButton(Command1);
  place(Command1, layout::command1);

  Command2 = new WrapButton(this);
  makeWizardButton(Command2);
  place(Command2, layout::command2);

  Combo1 = new OpenComboBox(this);
  Combo1->setFont(windowFont(QStringLiteral("Arial"), 12));
  makeWhite(Combo1);
  place(Combo1, layout::combo1);

  List1 = new ChoiceList(this);
  List1->setFont(windowFont(QStringLiteral("MS Sans Serif"), 9.75));
  makeWhite(List1);
  place(List1, layout::list1);

  Text2 = new QLineEdit(this);
  Text2->setFont(windowFont(QStringLiteral("Arial"), 12));
  Text2->setMaxLength(35);
  makeWhite(Text2);
  place(Text2, layout::text2);

  Command3 = new WrapButton(this);
  makeWizardButton(Command3);
  place(Command3, layout::command3);

  // The only element of the list; the code below relies on index 0 being there.
  Command4.push_back(new QPushButton(this));
  place(Command4[0], layout::command4);

  Option2 = new QRadioButton(QStringLiteral("PROG. N°"), this);
  setColours(Option2, windowColour, Option2->backgroundRole());
  Option2->setAutoFillBackground(true);
  // Qt would otherwise group radio buttons of one parent by itself and never let both be off. The
  // click handlers in connectControls keep the two exclusive instead.
  Option2->setAutoExclusive(false);
  place(Option2, layout::option2);

  Option1 = new QRadioButton(QStringLiteral("FILE"), this);
  setColours(Option1, windowColour, Option1->backgroundRole());
  Option1->setAutoFillBackground(true);
  Option1->setAutoExclusive(false);
  place(Option1, layout::option1);

  Text3 = new QLineEdit(this);
  Text3->setMaxLength(3);
  makeWhite(Text3);
  place(Text3, layout::text3);

  Dir1 = new FolderList(this);
  makeWhite(Dir1);
  place(Dir1, layout::dir1);

  File1 = new FileList(this);
  makeWhite(File1);
  place(File1, layout::file1);

  Text1 = new HelpBox(this);
  makeWhite(Text1);
  place(Text1, layout::text1);

  // An explicit hide is needed, since children that were not hidden would appear together with the
  // form. From here on a control shows only once it is asked to.
  for (QWidget* w : std::initializer_list<QWidget*>{
           Text1, File1, Dir1, Text3, Option1, Option2, Command4[0], Command3, Text2, List1,
           Combo1, Command2, Command1, Image3, Image2, Label3, Image1, Label1})
    w->hide();

  // Both lists start in the data folder, as the program's current folder.
  const QString start = QDir(QString::fromStdString(services_.dataDir.string())).absolutePath();
  // pathChanged has no listener yet, so File1 has to be given the same folder by hand.
  Dir1->setPath(start);
  File1->setFolder(start);
}

// Button clicks and double clicks run inside userAction; selection changes, a new folder, typing
// and the two options call their handlers directly.
void Form1::connectControls() {
  connect(Command1, &QPushButton::clicked, this, [this] { userAction([this] { Command1_Click(); }); });
  connect(Command2, &QPushButton::clicked, this, [this] { userAction([this] { Command2_Click(); }); });
  connect(Command3, &QPushButton::clicked, this, [this] { userAction([this] { Command3_Click(); }); });
  connect(Command4[0], &QPushButton::clicked, this, [this] { userAction([this] { Command4_Click(0); }); });
  connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
    // The signal also comes when a selection is cleared, for instance as the list is emptied; the
    // handler runs only when an entry is selected. The leading :: picks the free function, which
    // takes the form as its argument.
    if (!List1->selectedItems().isEmpty()) ::List1_Click(*this);
  });
  connect(List1, &QListWidget::itemDoubleClicked, this,
          [this] { userAction([this] { List1_dblclick(); }); });
  connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
    if (!File1->selectedItems().isEmpty()) File1_Click();
  });
  connect(File1, &QListWidget::itemDoubleClicked, this,
          [this] { userAction([this] { file1_dblclick(); }); });
  connect(Dir1, &FolderList::pathChanged, this, [this] { Dir1_Change(); });
  // textChanged fires for text set by the program too, not just for typing, so Text3_Change must
  // cope with both.
  connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
  // One group: a click selects the option (also when it already was) and clears the other.
  connect(Option1, &QRadioButton::clicked, this, [this] {
    // With automatic grouping off, a second click would switch the option off, so it is set again
    // here. setChecked does not emit clicked, so neither handler triggers the other.
    Option1->setChecked(true);
    Option2->setChecked(false);
    Option1_Click();
  });
  connect(Option2, &QRadioButton::clicked, this, [this] {
    Option2->setChecked(true);
    Option1->setChecked(false);
    Option2_Click();
  });
}

QPixmap Form1::picture(const char* name) const {
  const auto file = findDataFile(ownFilesDir(), name);
  // A missing file gives a null pixmap, not an error: the label stays empty, and paintEvent and
  // finalPlaces test for it.
  if (file.empty()) return {};
  return QPixmap(QString::fromStdString(file.string()));
}

void Form1::loadPictures() {
  background_ = picture("background.png");
  Image1->setPixmap(picture("logo.png"));
  Image2->setPixmap(picture("keypad-usb.png"));
  Image3->setPixmap(picture("keypad-sound.png"));
  QIcon icon;
  // Sizes that are not found are skipped; if none is there, the window keeps its default icon.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const auto file = findDataFile(ownFilesDir() / "icons",
                                   "tavo-setup-" + std::to_string(size) + ".png");
    if (!file.empty()) icon.addFile(QString::fromStdString(file.string()));
  }
  if (!icon.isNull()) setWindowIcon(icon);
}

// The places that start-up gives the controls once the flags are built.
void Form1::finalPlaces() {
  place(Text1, layout::helpBox);
  for (QLabel* image : {Image1, Image2, Image3}) {
    // Scaling goes off and the label takes the picture's own size, so that it shows pixel for
    // pixel. A label without a picture keeps its size.
    image->setScaledContents(false);
    const QPixmap pixmap = image->pixmap();
    if (!pixmap.isNull()) image->resize(pixmap.size());
  }
  setLeft(Image1, 1200);
  setTop(Image1, 480);
  setTop(List1, 720);
  setHeight(List1, 4620);
  Label1->setTransparent(true);
  // Both keypad pictures get the same place, so they are meant to be shown one at a time; Image3,
  // created later, would cover Image2.
  for (QLabel* image : {Image2, Image3}) {
    setLeft(image, 3690);
    setTop(image, 2040);
  }
  setTop(Dir1, 900);
  setHeight(Dir1, 2760);
  // Copies the top and height Dir1 has just been given, so it must come after the two lines above
  // to keep the lists level.
  File1->setGeometry(File1->x(), Dir1->y(), File1->width(), Dir1->height());
}

// Paints from back to front: the window colour is already filled in, then the background picture,
// then the texts. The controls are child widgets and appear above all of it.
void Form1::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!background_.isNull()) painter.drawPixmap(0, 0, background_);
  paintDrawnTexts(painter, drawnTexts_);
}

void Form1::printText(const QString& text, const std::string& fontName, int x, int y,
                      double size, int colour) {
  // Boldness is taken from fontBold_ at this moment and stored with the text, so a later change
  // affects only texts printed afterwards.
  drawnTexts_.push_back(
      {text, QString::fromStdString(fontName), x, y, size, colour, fontBold_});
  update();
}

void Form1::clearDrawnTexts() {
  drawnTexts_.clear();
  // update only schedules a repaint, so several calls in a row are painted together once control
  // returns to the event loop.
  update();
}

void Form1::removeBackground() {
  // A null pixmap leaves the plain window colour; the drawn texts stay until clearDrawnTexts.
  background_ = QPixmap();
  update();
}
