// tavo-setup-screenshots OUTDIR [DATADIR]: walks the window through its screens
// in every language, with clicks and keys, and writes one PNG per screen (and one
// per message box) into OUTDIR. No sound plays and no device is touched: the
// interface is simulated and the boxes are drawn, not opened.
#include "database/brand_table.h"
#include "database/model_records.h"
#include "platform/hid/simulated_hid.h"
#include "platform/qt/message_box.h"
#include "platform/sound/sound_output.h"
#include "shell/Form1.h"
#include "shell/application.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>

#include <cstdio>
#include <string>

namespace {

namespace fs = std::filesystem;

// Names and writes the pictures. One counter runs through a language, shared by window shots and
// message boxes, so the file names sort in the order in which the screens came up.
class Shooter {
 public:
  explicit Shooter(QDir out) : out_(std::move(out)) {}

  // Begins a new series at 0. The prefix keeps one language's files from overwriting another's.
  void start(const QString& prefix) {
    prefix_ = prefix;
    count_ = 0;
  }

  // Takes any widget, shown or not. Pending events run first so that repaints and layout still in
  // the queue reach the picture. With prefix "ab", count 3 and name "service" the file is
  // "ab-03-service.png". A failed write is reported and the walk goes on, with its number used up.
  void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QString file = out_.filePath(
        QStringLiteral("%1-%2-%3.png").arg(prefix_).arg(count_++, 2, 10, QLatin1Char('0')).arg(name));
    if (!w.grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  }

 private:
  QDir out_;
  QString prefix_;
  int count_ = 0;
};

// Boxes are drawn into the screenshot folder and answered at once.
class ShotBoxes final : public tavo::MessageBoxes {
 public:
  explicit ShotBoxes(Shooter& shooter) : shooter_(shooter) {}
  // Returns without waiting for an answer, so the handler that raised the box carries on as after
  // OK. The box is never opened, so adjustSize has to fit it to its text before the grab.
  void show(QWidget* parent, tavo::BoxIcon icon, const QString& title, const QString& text) override {
    auto box = tavo::makeMessageBox(parent, icon, title, text);
    box->adjustSize();
    shooter_.save(*box, QStringLiteral("box"));
  }

 private:
  Shooter& shooter_;
};

// A brand that has models, and the name of one of them.
struct Example {
  QString brand;
  QString model;
};

// Searches the records from 1 up and takes the first that is not empty and whose brand number has
// a name. Both names come from the same record, so the model can be found under that brand. The
// search ends at the first failed read or at record 5000; then, or without a brand table, both
// names are empty.
Example findExample(const fs::path& dataDir) {
  tavo::BrandTable brands;
  if (!tavo::loadBrandTable(dataDir, brands).ok()) return {};
  std::array<std::uint8_t, tavo::modelRecordLength> record{};
  for (std::int32_t r = 1; tavo::readModelRecord(dataDir, r, record).ok() && r < 5000; ++r) {
    if (tavo::isEmptyModel(record)) continue;
    const std::string brand = tavo::brandNameOf(brands, tavo::modelBrandNumber(record));
    if (brand.empty()) continue;
    return {QString::fromStdString(brand), QString::fromStdString(tavo::modelName(record))};
  }
  return {};
}

// One window with its simulated surroundings, driven from outside by clicks and keys. The Shooter
// must outlive it.
class Walk {
 public:
  // Without the interface the HID layer is a simulated one with an empty device list, not a null
  // pointer: in WindowServices null selects the program's own layer.
  Walk(const fs::path& dataDir, Shooter& shooter, bool withInterface)
      : shooter_(shooter),
        boxes_(shooter),
        hid_(withInterface ? tavo::hid::makeSimulatedInterface()
                           : std::make_unique<tavo::hid::SimulatedHid>(
                                 std::vector<tavo::hid::SimulatedDevice>{})) {
    Form1::Services services;
    services.dataDir = dataDir;
    services.boxes = &boxes_;
    services.hidLayer = hid_.get();
    services.soundOutput = &silent_;
    // A folder inside the data directory stands in for the desktop, so the file lists don't depend
    // on the user's machine. The path is captured by value because the window keeps the function
    // after this constructor returns.
    services.desktopFolder = [dataDir] {
      return QString::fromStdString((dataDir / "codes").string());
    };
    form_ = std::make_unique<Form1>(services);
  }

  Form1& form() { return *form_; }
  // Started and active, so that the focus shows.
  bool load() {
    // False when start-up ended early or the window was not active within 2000 ms; the caller then
    // leaves this language.
    if (!form_->form_load()) return false;
    form_->activateWindow();
    form_->setAttribute(Qt::WA_KeyboardFocusChange);  // focus frames show as after a key
    return QTest::qWaitForWindowActive(form_.get(), 2000);
  }
  void shot(const QString& name) { shooter_.save(*form_, name); }
  // A hidden control is passed over, so a walk can name a button that the current screen may not
  // show.
  void click(QWidget* w) {
    if (!w->isHidden()) QTest::mouseClick(w, Qt::LeftButton);
  }
  // Sends the key where a real one would go, to the control with the focus, or to the window
  // itself when there is none.
  void press(Qt::Key key) {
    QWidget* target = form_->focusWidget() ? form_->focusWidget() : form_.get();
    QTest::keyClick(target, key);
  }
  void type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }

 private:
  Shooter& shooter_;
  ShotBoxes boxes_;
  tavo::sound::SilentOutput silent_;
  std::unique_ptr<tavo::hid::SimulatedHid> hid_;
  // Declared last so that it is destroyed first: the window holds plain pointers to the boxes,
  // sound output and HID layer above.
  std::unique_ptr<Form1> form_;
};

// From the language choice to the model details.
void toModelDetails(Walk& w, const Example& example, bool shots) {
  Form1& f = w.form();
  // Must start on the welcome screen. Each click on Command2 goes one screen further.
  w.click(f.Command2);
  f.Combo1->setText(example.brand);
  w.click(f.Command2);
  w.type(f.Text2, example.model);
  if (shots) w.shot(QStringLiteral("model-entry"));
  w.click(f.Command2);
  if (shots) w.shot(QStringLiteral("model-list"));
  // Chooses the first row only when the list has entries and none is selected yet, as the next
  // step needs a chosen model.
  if (f.List1->count() > 0 && f.List1->selectedItems().isEmpty()) f.List1->setCurrentRow(0);
  if (shots) w.shot(QStringLiteral("model-chosen"));
  w.click(f.Command2);
  if (shots) w.shot(QStringLiteral("model-details"));
}

// Walks twice with a fresh window: first without an interface, ending in the sound transfer, then
// with one, ending in the USB transfer. The blocks destroy the first window before the second is
// made, and the numbering runs on across both.
void walkLanguage(const fs::path& dataDir, Shooter& shooter, int index, const Example& example) {
  {
    Walk w(dataDir, shooter, false);
    Form1& f = w.form();
    // The index comes from the catalogue's languages, so it is checked against the buttons the
    // window really has.
    if (!w.load() || index >= static_cast<int>(f.Command4.size())) return;
    // The language choice is taken once, in the first language's series; the other series begin
    // with "welcome" as 00.
    if (index == 0) w.shot(QStringLiteral("language-choice"));
    w.click(f.Command4[static_cast<std::size_t>(index)]);
    w.shot(QStringLiteral("welcome"));
    w.press(Qt::Key_F1);
    w.shot(QStringLiteral("welcome-help"));
    // The second F1 closes the help box again before the walk goes on.
    w.press(Qt::Key_F1);

    w.press(Qt::Key_F10);
    w.shot(QStringLiteral("service"));
    w.type(f.Text3, QStringLiteral("120"));
    w.shot(QStringLiteral("service-timer"));
    w.click(f.Option1);
    w.shot(QStringLiteral("service-file"));
    // Back to the welcome screen, which forgets the choice, so the code number is entered from a
    // clean service screen.
    w.click(f.Command1);
    w.press(Qt::Key_F10);
    w.click(f.Option2);
    w.type(f.Text3, QStringLiteral("0042"));
    w.shot(QStringLiteral("service-program"));
    w.click(f.Command1);

    w.click(f.Command2);
    w.shot(QStringLiteral("brand-entry"));
    // Changes the last letter to get a near miss: "ABCD" becomes "ABCX", which brings up the
    // candidates.
    w.type(f.Combo1->editField(), example.brand.left(example.brand.size() - 1) + QLatin1Char('X'));
    w.click(f.Command2);
    w.shot(QStringLiteral("brand-candidates"));
    // setText replaces the whole entry, where typing would add to the near miss.
    f.Combo1->setText(QStringLiteral("Q"));
    w.click(f.Command2);
    w.shot(QStringLiteral("brand-none"));
    w.click(f.Command1);
    w.shot(QStringLiteral("welcome-again"));

    toModelDetails(w, example, true);
    w.click(f.Command2);
    w.shot(QStringLiteral("transfer-sound"));
    w.click(f.Command2);
    w.shot(QStringLiteral("sound-played"));
  }
  {
    Walk w(dataDir, shooter, true);
    Form1& f = w.form();
    if (!w.load()) return;
    w.click(f.Command4[static_cast<std::size_t>(index)]);
    // No shots here, since the first walk has already taken these screens.
    toModelDetails(w, example, false);
    w.click(f.Command2);
    w.shot(QStringLiteral("transfer-usb"));
    w.click(f.Command2);
    w.shot(QStringLiteral("usb-result"));
    w.press(Qt::Key_F1);
    w.shot(QStringLiteral("usb-result-help"));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tavo::prepareApplication(app);
  // Read from QApplication, which has already taken out Qt's own options such as -platform, so
  // OUTDIR stays at index 1.
  const QStringList args = QApplication::arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: tavo-setup-screenshots OUTDIR [DATADIR]\n");
    return 2;
  }
  QDir out(args.at(1));
  // Creates OUTDIR itself along with missing parent folders; an existing folder is fine.
  if (!out.mkpath(QStringLiteral("."))) return 1;
  const fs::path dataDir = args.size() > 2 ? fs::path(args.at(2).toStdString()) : fs::path(".");
  const auto catalogue = tavo::readWholeFile(tavo::findDataFile(dataDir, "message.dat"));
  if (!catalogue) {
    std::fprintf(stderr, "no message.dat in %s\n", dataDir.c_str());
    return 1;
  }
  const Example example = findExample(dataDir);
  Shooter shooter(out);
  const auto languages = tavo::listLanguages(*catalogue);
  // The position in the catalogue's list doubles as the index of the language button to click.
  for (std::size_t i = 0; i < languages.size(); ++i) {
    shooter.start(QString::fromStdString(languages[i].code));
    walkLanguage(dataDir, shooter, static_cast<int>(i), example);
  }
  std::printf("%s\n", qPrintable(out.absolutePath()));
  return 0;
}
