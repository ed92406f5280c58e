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

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Shooter {
 public:
  explicit Shooter(QDir out) : out_(std::move(out)) {}

  void start(const QString& prefix) {
    prefix_ = prefix;
    count_ = 0;
  }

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

// Boxes are drawn into the screenshot folder and answered at once; a box is
// named "box" unless the walk has said what the next one shows.
class ShotBoxes final : public tavo::MessageBoxes {
 public:
  explicit ShotBoxes(Shooter& shooter) : shooter_(shooter) {}
  void show(QWidget* parent, tavo::BoxIcon icon, const QString& title, const QString& text) override {
    auto box = tavo::makeMessageBox(parent, icon, title, text);
    box->adjustSize();
    shooter_.save(*box, next_.isEmpty() ? QStringLiteral("box") : next_);
    next_.clear();
  }
  void nameNext(const QString& name) { next_ = name; }

 private:
  Shooter& shooter_;
  QString next_;
};

// A brand that has models, and the name of one of them.
struct Example {
  QString brand;
  QString model;
};

Example findExample(const fs::path& dataDir) {
  const auto brands = tavo::loadBrandTable(dataDir);
  if (!brands) return {};
  for (std::int32_t r = 1; r < 5000; ++r) {
    const auto record = tavo::readModelRecord(dataDir, r);
    if (!record) break;
    if (tavo::isEmptyModel(*record)) continue;
    const std::string brand = tavo::brandNameOf(*brands, tavo::modelBrandNumber(*record));
    if (brand.empty()) continue;
    return {QString::fromStdString(brand), QString::fromStdString(tavo::modelName(*record))};
  }
  return {};
}

// The simulated interface of the given release with a remote behind it.
tavo::hid::SimulatedDevice interfaceDevice(std::uint16_t release, tavo::hid::Remote remote) {
  tavo::hid::SimulatedDevice device;
  device.path = "simulated:tavo-ir";
  device.attributes = {tavo::hid::tavoVendorId, tavo::hid::tavoProductId, release};
  device.remote = std::move(remote);
  return device;
}

// No interface at all.
std::vector<tavo::hid::SimulatedDevice> noInterface() { return {}; }

// The interface of the USB release whose remote ends with finalStatus.
std::vector<tavo::hid::SimulatedDevice> usbInterface(std::uint8_t finalStatus = 1) {
  std::vector<tavo::hid::SimulatedDevice> devices;
  devices.push_back(interfaceDevice(tavo::hid::tavoUsbRelease, tavo::hid::wellBehavedRemote(finalStatus)));
  return devices;
}

// The window on the simulated devices given. The layer waits by a clock that
// moves on at once, so a remote that never answers costs no time.
class Walk {
 public:
  Walk(const fs::path& dataDir, Shooter& shooter, std::vector<tavo::hid::SimulatedDevice> devices)
      : shooter_(shooter),
        boxes_(shooter),
        hid_(std::make_unique<tavo::hid::SimulatedHid>(std::move(devices), &clock_)) {
    Form1::Services services;
    services.dataDir = dataDir;
    services.boxes = &boxes_;
    services.hidLayer = hid_.get();
    services.soundOutput = &silent_;
    services.desktopFolder = [dataDir] {
      return QString::fromStdString((dataDir / "codes").string());
    };
    form_ = std::make_unique<Form1>(services);
  }

  Form1& form() { return *form_; }
  // Started and active, so that the focus shows.
  bool load() {
    if (!form_->form_load()) return false;
    form_->activateWindow();
    form_->setAttribute(Qt::WA_KeyboardFocusChange);  // focus frames show as after a key
    return QTest::qWaitForWindowActive(form_.get(), 2000);
  }
  // Started, with the flag of language index clicked: the welcome screen.
  bool loadAndChoose(int index) {
    if (!load() || index >= static_cast<int>(form_->Command4.size())) return false;
    click(form_->Command4[static_cast<std::size_t>(index)]);
    return form_->state.step == tavo::Step::welcome;
  }
  void shot(const QString& name) { shooter_.save(*form_, name); }
  void nameNextBox(const QString& name) { boxes_.nameNext(name); }
  void click(QWidget* w) {
    if (!w->isHidden()) QTest::mouseClick(w, Qt::LeftButton);
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = form_->focusWidget() ? form_->focusWidget() : form_.get();
    QTest::keyClick(target, key, modifiers);
  }
  void type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }

 private:
  Shooter& shooter_;
  ShotBoxes boxes_;
  tavo::sound::SilentOutput silent_;
  tavo::hid::ManualClock clock_;
  std::unique_ptr<tavo::hid::SimulatedHid> hid_;
  std::unique_ptr<Form1> form_;
};

// From the brand entry to the model entry of the brand (every brand when empty).
void searchBrand(Walk& w, const QString& brand) {
  Form1& f = w.form();
  f.Combo1->setText(brand);
  w.click(f.Command2);
}

// Started, the language chosen, then the model entry of the brand.
bool toModelEntry(Walk& w, int index, const QString& brand) {
  if (!w.loadAndChoose(index)) return false;
  w.click(w.form().Command2);
  searchBrand(w, brand);
  return w.form().state.step == tavo::Step::brandSearch;
}

// Types the query into the model entry and presses Next.
void searchModel(Walk& w, const QString& query) {
  Form1& f = w.form();
  f.Text2->clear();
  w.type(f.Text2, query);
  w.click(f.Command2);
}

// From the model list, with its first entry chosen when none is, to the model details.
void chooseFirstModel(Walk& w) {
  Form1& f = w.form();
  if (f.List1->count() > 0 && f.List1->selectedItems().isEmpty()) f.List1->setCurrentRow(0);
  w.click(f.Command2);
}

// From the welcome screen to the model details.
void toModelDetails(Walk& w, const Example& example, bool shots) {
  Form1& f = w.form();
  w.click(f.Command2);
  f.Combo1->setText(example.brand);
  w.click(f.Command2);
  w.type(f.Text2, example.model);
  if (shots) w.shot(QStringLiteral("model-entry"));
  w.click(f.Command2);
  if (shots) w.shot(QStringLiteral("model-list"));
  if (f.List1->count() > 0 && f.List1->selectedItems().isEmpty()) f.List1->setCurrentRow(0);
  if (shots) w.shot(QStringLiteral("model-chosen"));
  w.click(f.Command2);
  if (shots) w.shot(QStringLiteral("model-details"));
}

// From the model details over the USB interface: the preparation, the result
// screen and its help, their names led by prefix.
void fromDetailsOverUsb(Walk& w, const QString& prefix) {
  Form1& f = w.form();
  w.click(f.Command2);
  w.shot(prefix + QStringLiteral("transfer-usb"));
  w.click(f.Command2);
  w.shot(prefix + QStringLiteral("usb-result"));
  w.press(Qt::Key_F1);
  w.shot(prefix + QStringLiteral("usb-result-help"));
}

// From the welcome screen over the USB interface to the result screen and its help.
void toUsbResult(Walk& w, const Example& example, const QString& name) {
  Form1& f = w.form();
  toModelDetails(w, example, false);
  w.click(f.Command2);
  w.click(f.Command2);
  w.shot(name);
  w.press(Qt::Key_F1);
  w.shot(name + QStringLiteral("-help"));
}

// A model of a brand that the sample database lists without a code set.
const QString kelstron = QStringLiteral("KELSTRON");
const QString modelWithoutCodeSet = QStringLiteral("KL 2085 STEREO");

void walkLanguage(const fs::path& dataDir, Shooter& shooter, int index, const Example& example) {
  {
    Walk w(dataDir, shooter, noInterface());
    Form1& f = w.form();
    if (!w.load() || index >= static_cast<int>(f.Command4.size())) return;
    if (index == 0) w.shot(QStringLiteral("language-choice"));
    w.click(f.Command4[static_cast<std::size_t>(index)]);
    w.shot(QStringLiteral("welcome"));
    w.press(Qt::Key_F1);
    w.shot(QStringLiteral("welcome-help"));
    w.press(Qt::Key_F1);

    w.press(Qt::Key_F10);
    w.shot(QStringLiteral("service"));
    w.type(f.Text3, QStringLiteral("120"));
    w.shot(QStringLiteral("service-timer"));
    w.click(f.Option1);
    w.shot(QStringLiteral("service-file"));
    w.click(f.Command1);
    w.press(Qt::Key_F10);
    w.click(f.Option2);
    w.type(f.Text3, QStringLiteral("0042"));
    w.shot(QStringLiteral("service-program"));
    w.click(f.Command1);

    w.click(f.Command2);
    w.shot(QStringLiteral("brand-entry"));
    w.type(f.Combo1->editField(), example.brand.left(example.brand.size() - 1) + QLatin1Char('X'));
    w.click(f.Command2);
    w.shot(QStringLiteral("brand-candidates"));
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
    // A query that finds nothing, then one too short to be searched.
    Walk w(dataDir, shooter, noInterface());
    Form1& f = w.form();
    if (!toModelEntry(w, index, kelstron)) return;
    searchModel(w, QStringLiteral("ZZ"));
    w.shot(QStringLiteral("model-none"));
    w.click(f.Command1);  // Back to the model entry
    w.nameNextBox(QStringLiteral("model-short-box"));
    searchModel(w, QStringLiteral("K"));
    w.shot(QStringLiteral("model-short"));
  }
  {
    // Every brand: the list stops at 200 entries.
    Walk w(dataDir, shooter, noInterface());
    if (!toModelEntry(w, index, QString())) return;
    w.shot(QStringLiteral("model-entry-every-brand"));
    w.nameNextBox(QStringLiteral("model-200-box"));
    searchModel(w, QStringLiteral("KL"));
    w.shot(QStringLiteral("model-200"));
  }
  {
    // A model without a code set.
    Walk w(dataDir, shooter, noInterface());
    if (!toModelEntry(w, index, kelstron)) return;
    searchModel(w, modelWithoutCodeSet);
    chooseFirstModel(w);
    w.shot(QStringLiteral("model-no-code-set"));
  }
  {
    // A model whose code set (1277) gives no image.
    Walk w(dataDir, shooter, noInterface());
    Form1& f = w.form();
    if (!toModelEntry(w, index, QStringLiteral("NOVIQ"))) return;
    searchModel(w, QStringLiteral("NQ264"));
    chooseFirstModel(w);
    w.shot(QStringLiteral("image-error-details"));
    w.click(f.Command2);
    w.shot(QStringLiteral("image-error"));
  }
  {
    // An interface of another release.
    std::vector<tavo::hid::SimulatedDevice> devices;
    devices.push_back(interfaceDevice(0x0100, tavo::hid::wellBehavedRemote()));
    Walk w(dataDir, shooter, std::move(devices));
    Form1& f = w.form();
    if (!w.loadAndChoose(index)) return;
    toModelDetails(w, example, false);
    w.click(f.Command2);
    w.shot(QStringLiteral("transfer-other-release"));
  }
  {
    Walk w(dataDir, shooter, usbInterface());
    if (!w.loadAndChoose(index)) return;
    toModelDetails(w, example, false);
    fromDetailsOverUsb(w, QString());
  }
  {
    // The remote does not accept the code set.
    Walk w(dataDir, shooter, usbInterface(8));
    if (!w.loadAndChoose(index)) return;
    toUsbResult(w, example, QStringLiteral("usb-status8"));
  }
  {
    // The remote never answers.
    std::vector<tavo::hid::SimulatedDevice> devices;
    devices.push_back(interfaceDevice(tavo::hid::tavoUsbRelease, tavo::hid::scriptedRemote({})));
    Walk w(dataDir, shooter, std::move(devices));
    if (!w.loadAndChoose(index)) return;
    toUsbResult(w, example, QStringLiteral("usb-no-reply"));
  }
  {
    // A timer typed on the service screen, then the USB road: the timer notices.
    Walk w(dataDir, shooter, usbInterface());
    Form1& f = w.form();
    if (!w.loadAndChoose(index)) return;
    w.press(Qt::Key_F10);
    w.type(f.Text3, QStringLiteral("25"));
    w.click(f.Command2);
    searchBrand(w, example.brand);
    w.type(f.Text2, example.model);
    w.click(f.Command2);
    chooseFirstModel(w);
    w.shot(QStringLiteral("timer-model-details"));
    fromDetailsOverUsb(w, QStringLiteral("timer-"));
  }
  {
    // The technician view: the help of the result ends with the exchange log.
    Walk w(dataDir, shooter, usbInterface());
    if (!w.loadAndChoose(index)) return;
    w.press(Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
    toUsbResult(w, example, QStringLiteral("technician-usb-result"));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tavo::prepareApplication(app);
  const QStringList args = QApplication::arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: tavo-setup-screenshots OUTDIR [DATADIR]\n");
    return 2;
  }
  QDir out(args.at(1));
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
  for (std::size_t i = 0; i < languages.size(); ++i) {
    shooter.start(QString::fromStdString(languages[i].code));
    walkLanguage(dataDir, shooter, static_cast<int>(i), example);
  }
  std::printf("%s\n", qPrintable(out.absolutePath()));
  return 0;
}
