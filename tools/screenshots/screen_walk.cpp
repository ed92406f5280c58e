#include "tools/screenshots/screen_walk.h"

#include "builder/code_source.h"
#include "database/brand_table.h"
#include "database/model_records.h"
#include "platform/hid/simulated_hid.h"
#include "platform/sound/sound_output.h"
#include "shell/setup_window.h"
#include "tests/support/control_finder.h"
#include "tests/support/heard_sound.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavo::walk {

namespace fs = std::filesystem;

namespace {

// Boxes go to the viewer and are answered at once; a box is named "box"
// unless the walk has said what the next one shows.
class WalkBoxes final : public MessageBoxes {
 public:
  explicit WalkBoxes(ScreenViewer& viewer) : viewer_(viewer) {}
  void show(QWidget* parent, BoxIcon icon, const QString& title, const QString& text) override {
    viewer_.box(parent, icon, title, text, next_.isEmpty() ? QStringLiteral("box") : next_);
    next_.clear();
  }
  void nameNext(const QString& name) { next_ = name; }

 private:
  ScreenViewer& viewer_;
  QString next_;
};

}  // namespace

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

namespace {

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

// The window on the simulated devices given, its controls found by their names.
// The layer waits by a clock that moves on at once, so a remote that never
// answers costs no time.
class Walk : public tavo::testing::ControlFinder {
 public:
  Walk(const fs::path& dataDir, ScreenViewer& viewer, std::vector<tavo::hid::SimulatedDevice> devices)
      : viewer_(viewer),
        boxes_(viewer),
        hid_(std::make_unique<tavo::hid::SimulatedHid>(std::move(devices), &clock_)) {
    SetupWindow::Services services;
    services.dataDir = dataDir;
    services.boxes = &boxes_;
    services.hidLayer = hid_.get();
    services.soundOutput = &silent_;
    services.desktopFolder = [dataDir] { return QString::fromStdString((dataDir / "codes").string()); };
    services.environment = [](const char*) { return std::string(); };  // the same walk on every desktop
    // The recording given to the next sound check; none: no microphone.
    services.openSoundInput = [this]() -> tavo::Result<std::unique_ptr<tavo::sound::SoundInput>> {
      if (listeningShot_) std::exchange(listeningShot_, {})();
      if (!heard_) return tavo::fail("no microphone in the walk");
      return std::unique_ptr<tavo::sound::SoundInput>(std::move(heard_));
    };
    window_ = std::make_unique<SetupWindow>(services);
  }

  SetupWindow& window() { return *window_; }
  // Started and active, so that the focus shows.
  bool load() {
    if (!window_->start()) return false;
    window_->activateWindow();
    window_->setAttribute(Qt::WA_KeyboardFocusChange);  // focus frames show as after a key
    return QTest::qWaitForWindowActive(window_.get(), 2000);
  }
  // Started, with the flag of language index clicked: the welcome screen.
  bool loadAndChoose(int index) {
    if (!load() || index >= static_cast<int>(flagButtons().size())) return false;
    click(flagButtons()[static_cast<std::size_t>(index)]);
    return window_->state().step == tavo::Step::welcome;
  }
  void shot(const QString& name) {
    QApplication::processEvents();
    viewer_.screen(*window_, name);
  }
  void nameNextBox(const QString& name) { boxes_.nameNext(name); }
  // What the microphone hears at the next sound check.
  void hear(std::unique_ptr<tavo::sound::RecordedInput> heard) { heard_ = std::move(heard); }
  // The screen while the microphone listens, at the next sound check.
  void shotWhileListening(const QString& name) {
    listeningShot_ = [this, name] { shot(name); };
  }
  void click(QWidget* w) {
    if (!w->isHidden()) QTest::mouseClick(w, Qt::LeftButton);
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = window_->focusWidget() ? window_->focusWidget() : window_.get();
    QTest::keyClick(target, key, modifiers);
  }
  void type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }

 protected:
  QWidget& searchedWindow() override { return *window_; }

 private:
  ScreenViewer& viewer_;
  WalkBoxes boxes_;
  tavo::sound::SilentOutput silent_;
  tavo::hid::ManualClock clock_;
  std::unique_ptr<tavo::hid::SimulatedHid> hid_;
  std::unique_ptr<tavo::sound::RecordedInput> heard_;
  std::function<void()> listeningShot_;
  std::unique_ptr<SetupWindow> window_;
};

// From the brand entry to the model entry of the brand (every brand when empty).
void searchBrand(Walk& w, const QString& brand) {
  w.brandEntry()->setText(brand);
  w.click(w.nextButton());
}

// Started, the language chosen, then the model entry of the brand.
bool toModelEntry(Walk& w, int index, const QString& brand) {
  if (!w.loadAndChoose(index)) return false;
  w.click(w.nextButton());
  searchBrand(w, brand);
  return w.window().state().step == tavo::Step::brandSearch;
}

// Types the query into the model entry and presses Next.
void searchModel(Walk& w, const QString& query) {
  w.modelEntry()->clear();
  w.type(w.modelEntry(), query);
  w.click(w.nextButton());
}

// From the model list, with its first entry chosen when none is, to the model details.
void chooseFirstModel(Walk& w) {
  if (w.modelList()->count() > 0 && w.modelList()->selectedItems().isEmpty()) w.modelList()->setCurrentRow(0);
  w.click(w.nextButton());
}

// From the welcome screen to the model details.
void toModelDetails(Walk& w, const Example& example, bool shots) {
  w.click(w.nextButton());
  w.brandEntry()->setText(example.brand);
  w.click(w.nextButton());
  w.type(w.modelEntry(), example.model);
  if (shots) w.shot(QStringLiteral("model-entry"));
  w.click(w.nextButton());
  if (shots) w.shot(QStringLiteral("model-list"));
  if (w.modelList()->count() > 0 && w.modelList()->selectedItems().isEmpty()) w.modelList()->setCurrentRow(0);
  if (shots) w.shot(QStringLiteral("model-chosen"));
  w.click(w.nextButton());
  if (shots) w.shot(QStringLiteral("model-details"));
}

// From the model details over the USB interface: the preparation, the result
// screen and its help, their names led by prefix.
void fromDetailsOverUsb(Walk& w, const QString& prefix) {
  w.click(w.nextButton());
  w.shot(prefix + QStringLiteral("transfer-usb"));
  w.click(w.nextButton());
  w.shot(prefix + QStringLiteral("usb-result"));
  w.press(Qt::Key_F1);
  w.shot(prefix + QStringLiteral("usb-result-help"));
}

// From the welcome screen over the USB interface to the result screen and its help.
void toUsbResult(Walk& w, const Example& example, const QString& name) {
  toModelDetails(w, example, false);
  w.click(w.nextButton());
  w.click(w.nextButton());
  w.shot(name);
  w.press(Qt::Key_F1);
  w.shot(name + QStringLiteral("-help"));
}

// A screen named name, then the help over it; the help closed again.
void shotWithHelp(Walk& w, const QString& name) {
  w.shot(name);
  w.press(Qt::Key_F1);
  w.shot(name + QStringLiteral("-help"));
  w.press(Qt::Key_F1);
}

// A model of a brand that the sample database lists without a code set.
const QString kelstron = QStringLiteral("KELSTRON");
const QString modelWithoutCodeSet = QStringLiteral("KL 2085 STEREO");

}  // namespace

void walkLanguage(const fs::path& dataDir, ScreenViewer& viewer, int index, const Example& example) {
  {
    Walk w(dataDir, viewer, noInterface());
    if (!w.load() || index >= static_cast<int>(w.flagButtons().size())) return;
    if (index == 0) w.shot(QStringLiteral("language-choice"));
    w.click(w.flagButtons()[static_cast<std::size_t>(index)]);
    shotWithHelp(w, QStringLiteral("welcome"));

    w.press(Qt::Key_F10);
    w.shot(QStringLiteral("service"));
    w.type(w.serviceEntry(), QStringLiteral("120"));
    w.shot(QStringLiteral("service-timer"));
    w.click(w.codeFileOption());
    w.shot(QStringLiteral("service-file"));
    // A code file with the timer: the screen ready to transfer names both.
    const auto files = w.codeFileList()->findItems(QStringLiteral("full_header_timer.zel"), Qt::MatchExactly);
    if (!files.isEmpty()) {
      w.codeFileList()->setCurrentItem(files.front());
      w.click(w.nextButton());
      w.shot(QStringLiteral("service-file-ready"));
      w.click(w.backButton());  // the service screen with the file chosen
      w.shot(QStringLiteral("service-file-again"));
    }
    w.click(w.backButton());
    w.press(Qt::Key_F10);
    w.click(w.codeNumberOption());
    w.type(w.serviceEntry(), QStringLiteral("0042"));
    w.shot(QStringLiteral("service-program"));
    w.click(w.backButton());

    w.click(w.nextButton());
    w.shot(QStringLiteral("brand-entry"));
    w.type(w.brandEntry()->editField(), example.brand.left(example.brand.size() - 1) + QLatin1Char('X'));
    w.click(w.nextButton());
    shotWithHelp(w, QStringLiteral("brand-candidates"));
    w.brandEntry()->setText(QStringLiteral("Q"));
    w.click(w.nextButton());
    w.shot(QStringLiteral("brand-none"));
    w.click(w.backButton());
    w.shot(QStringLiteral("welcome-again"));

    toModelDetails(w, example, true);
    w.click(w.nextButton());
    shotWithHelp(w, QStringLiteral("transfer-sound"));
    w.click(w.nextButton());
    w.shot(QStringLiteral("sound-played"));
    w.press(Qt::Key_Return);  // program another remote
    w.shot(QStringLiteral("another-remote"));
  }
  {
    // Ready to transfer by sound: each advice of the volume test, from tones
    // heard at a level, and without a microphone; the screen stays ready.
    Walk w(dataDir, viewer, noInterface());
    if (!w.loadAndChoose(index)) return;
    toModelDetails(w, example, false);
    w.click(w.nextButton());
    w.shotWhileListening(QStringLiteral("ready-volume-testing"));
    const std::pair<const char*, double> tones[] = {
        {"right", -10}, {"low", -30}, {"high", 0}, {"nothing", -400}};
    for (const auto& [name, db] : tones) {
      w.hear(tavo::test::heardTestTone(db));
      w.click(w.testVolumeButton());
      shotWithHelp(w, QStringLiteral("ready-volume-") + QLatin1String(name));
    }
    w.click(w.testVolumeButton());
    shotWithHelp(w, QStringLiteral("ready-volume-no-microphone"));
  }
  {
    // After the sound: each verdict of the sound check and of the volume test,
    // from prepared recordings, and without a microphone.
    Walk w(dataDir, viewer, noInterface());
    if (!w.loadAndChoose(index)) return;
    toModelDetails(w, example, false);
    w.click(w.nextButton());
    w.click(w.nextButton());
    const std::vector<std::uint8_t> image = w.window().state().products.programImage;
    using tavo::test::Heard;
    const std::pair<const char*, Heard> checks[] = {
        {"exact", Heard::itself},       {"quiet", Heard::quieter},        {"wrong-bytes", Heard::otherBytes},
        {"broke-off", Heard::cutShort}, {"start-lost", Heard::startLost}, {"nothing", Heard::silence},
    };
    w.shotWhileListening(QStringLiteral("sound-checking"));
    for (const auto& [name, how] : checks) {
      w.hear(tavo::test::heardTransferSound(image, how));
      w.click(w.checkSoundButton());
      shotWithHelp(w, QStringLiteral("sound-check-") + QLatin1String(name));
    }
    w.click(w.checkSoundButton());
    shotWithHelp(w, QStringLiteral("sound-check-no-microphone"));
    const std::pair<const char*, double> tones[] = {{"right", -10}, {"low", -30}, {"high", 0}};
    for (const auto& [name, db] : tones) {
      w.hear(tavo::test::heardTestTone(db));
      w.click(w.testVolumeButton());
      w.shot(QStringLiteral("volume-") + QLatin1String(name));
    }
  }
  {
    // A query that finds nothing, then one too short to be searched.
    Walk w(dataDir, viewer, noInterface());
    if (!toModelEntry(w, index, kelstron)) return;
    searchModel(w, QStringLiteral("ZZ"));
    w.shot(QStringLiteral("model-none"));
    w.click(w.backButton());  // Back to the model entry
    w.nameNextBox(QStringLiteral("model-short-box"));
    searchModel(w, QStringLiteral("K"));
    w.shot(QStringLiteral("model-short"));
  }
  {
    // Every brand: the list stops at 200 entries.
    Walk w(dataDir, viewer, noInterface());
    if (!toModelEntry(w, index, QString())) return;
    w.shot(QStringLiteral("model-entry-every-brand"));
    w.nameNextBox(QStringLiteral("model-200-box"));
    searchModel(w, QStringLiteral("KL"));
    w.shot(QStringLiteral("model-200"));
  }
  {
    // A model without a code set.
    Walk w(dataDir, viewer, noInterface());
    if (!toModelEntry(w, index, kelstron)) return;
    searchModel(w, modelWithoutCodeSet);
    chooseFirstModel(w);
    w.shot(QStringLiteral("model-no-code-set"));
  }
  {
    // A model whose code set (1277) gives no image.
    Walk w(dataDir, viewer, noInterface());
    if (!toModelEntry(w, index, QStringLiteral("NOVIQ"))) return;
    searchModel(w, QStringLiteral("NQ264"));
    chooseFirstModel(w);
    w.shot(QStringLiteral("image-error-details"));
    w.click(w.nextButton());
    w.shot(QStringLiteral("image-error"));
    w.click(w.notListedButton());  // the brand's other code sets
    w.shot(QStringLiteral("image-error-not-listed"));
  }
  {
    // PROG. N° with one digit: Next shows, and says what is missing.
    Walk w(dataDir, viewer, noInterface());
    if (!w.loadAndChoose(index)) return;
    w.press(Qt::Key_F10);
    w.click(w.codeNumberOption());
    w.type(w.serviceEntry(), QStringLiteral("1"));
    w.shot(QStringLiteral("service-program-short"));
    w.nameNextBox(QStringLiteral("service-program-short-box"));
    w.press(Qt::Key_Return);
  }
  {
    // An interface of another release.
    std::vector<tavo::hid::SimulatedDevice> devices;
    devices.push_back(interfaceDevice(0x0100, tavo::hid::wellBehavedRemote()));
    Walk w(dataDir, viewer, std::move(devices));
    if (!w.loadAndChoose(index)) return;
    toModelDetails(w, example, false);
    w.click(w.nextButton());
    w.shot(QStringLiteral("transfer-other-release"));
  }
  {
    Walk w(dataDir, viewer, usbInterface());
    if (!w.loadAndChoose(index)) return;
    toModelDetails(w, example, false);
    fromDetailsOverUsb(w, QString());
  }
  {
    // The remote does not accept the code set.
    Walk w(dataDir, viewer, usbInterface(8));
    if (!w.loadAndChoose(index)) return;
    toUsbResult(w, example, QStringLiteral("usb-status8"));
  }
  {
    // The remote never answers.
    std::vector<tavo::hid::SimulatedDevice> devices;
    devices.push_back(interfaceDevice(tavo::hid::tavoUsbRelease, tavo::hid::scriptedRemote({})));
    Walk w(dataDir, viewer, std::move(devices));
    if (!w.loadAndChoose(index)) return;
    toUsbResult(w, example, QStringLiteral("usb-no-reply"));
  }
  {
    // A timer typed on the service screen, then the USB road: the timer notices.
    Walk w(dataDir, viewer, usbInterface());
    if (!w.loadAndChoose(index)) return;
    w.press(Qt::Key_F10);
    w.type(w.serviceEntry(), QStringLiteral("25"));
    w.click(w.nextButton());
    searchBrand(w, example.brand);
    w.type(w.modelEntry(), example.model);
    w.click(w.nextButton());
    chooseFirstModel(w);
    w.shot(QStringLiteral("timer-model-details"));
    fromDetailsOverUsb(w, QStringLiteral("timer-"));
  }
  {
    // Model not listed, over USB: the kind of appliance (VOLTRAX has five), its
    // first code set, No, the second, Yes.
    Walk w(dataDir, viewer, usbInterface());
    if (!toModelEntry(w, index, QStringLiteral("VOLTRAX"))) return;
    searchModel(w, QStringLiteral("ZZ"));
    w.click(w.notListedButton());
    shotWithHelp(w, QStringLiteral("appliance-kind"));
    w.click(w.nextButton());
    shotWithHelp(w, QStringLiteral("trial-code-set"));
    w.click(w.nextButton());
    w.shot(QStringLiteral("trial-transfer-usb"));
    w.click(w.nextButton());
    shotWithHelp(w, QStringLiteral("trial-question"));
    w.click(w.noButton());
    w.shot(QStringLiteral("trial-code-set-2"));
    w.click(w.nextButton());
    w.click(w.nextButton());
    w.click(w.yesButton());
    w.shot(QStringLiteral("trial-worked"));
    w.press(Qt::Key_F1);
    w.shot(QStringLiteral("trial-worked-help"));
  }
  {
    // Model not listed by sound: No until a code set above 3999, then Yes; its
    // help does not send the user to PROG. N°.
    Walk w(dataDir, viewer, noInterface());
    if (!toModelEntry(w, index, kelstron)) return;
    searchModel(w, QStringLiteral("ZZ"));
    w.click(w.notListedButton());
    if (w.window().state().step == tavo::Step::applianceKind) {
      // CD: the kind of KELSTRON CD-114, whose code set is 4011.
      const auto kinds = w.applianceKindList()->findItems(QStringLiteral("CD"), Qt::MatchExactly);
      if (!kinds.isEmpty()) w.applianceKindList()->setCurrentItem(kinds.front());
      w.click(w.nextButton());
    }
    for (int tries = 0; tries < 60 && w.window().state().step == tavo::Step::codeSetTrial; ++tries) {
      const auto& source = w.window().state().choice.codeSource;
      const bool high = source && tavo::codeNumberOf(*source) > 3999;
      w.click(w.nextButton());
      w.click(w.nextButton());
      if (w.window().state().step != tavo::Step::trialQuestion) break;
      w.click(high ? w.yesButton() : w.noButton());
    }
    if (w.window().state().step == tavo::Step::trialWorked) {
      w.press(Qt::Key_F1);
      w.shot(QStringLiteral("trial-worked-high-help"));
    }
  }
  {
    // Model not listed by sound, for a brand of one kind whose only code set
    // gives no image: skipped, and none is left.
    Walk w(dataDir, viewer, noInterface());
    if (!toModelEntry(w, index, QStringLiteral("DALIST DIGITAL"))) return;
    searchModel(w, QStringLiteral("DD"));
    w.shot(QStringLiteral("model-list-not-listed"));
    w.click(w.notListedButton());
    w.shot(QStringLiteral("trial-none-left"));
  }
  {
    // A kind of appliance whose code sets all give no image: nothing to send.
    Walk w(dataDir, viewer, noInterface());
    if (!toModelEntry(w, index, QStringLiteral("CORVANTE"))) return;
    searchModel(w, QStringLiteral("ZZ"));
    w.click(w.notListedButton());
    const auto kinds = w.applianceKindList()->findItems(QStringLiteral("DVB-T"), Qt::MatchExactly);
    if (!kinds.isEmpty()) {
      w.applianceKindList()->setCurrentItem(kinds.front());
      w.click(w.nextButton());
      w.shot(QStringLiteral("trial-nothing-to-send"));
    }
  }
  {
    // Model not listed by sound: the question after the sound.
    Walk w(dataDir, viewer, noInterface());
    if (!toModelEntry(w, index, QStringLiteral("MIRADINE"))) return;
    searchModel(w, QStringLiteral("ZZ"));
    w.click(w.notListedButton());
    w.click(w.nextButton());
    w.click(w.nextButton());
    w.click(w.nextButton());
    w.shot(QStringLiteral("trial-question-sound"));
  }
  {
    // Every brand: too many code sets to try.
    Walk w(dataDir, viewer, noInterface());
    if (!toModelEntry(w, index, QString())) return;
    searchModel(w, QStringLiteral("ZZ"));
    w.nameNextBox(QStringLiteral("not-listed-every-brand-box"));
    w.click(w.notListedButton());
  }
  {
    // The technician view: the help of the result ends with the exchange log.
    Walk w(dataDir, viewer, usbInterface());
    if (!w.loadAndChoose(index)) return;
    w.press(Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
    toUsbResult(w, example, QStringLiteral("technician-usb-result"));
  }
  {
    // The technician view's details, and the same details once F1 has ended the view.
    Walk w(dataDir, viewer, noInterface());
    if (!w.loadAndChoose(index)) return;
    w.press(Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
    toModelDetails(w, example, false);
    w.shot(QStringLiteral("technician-details"));
    w.press(Qt::Key_F1);
    w.press(Qt::Key_F1);
    w.click(w.backButton());
    w.click(w.nextButton());
    w.shot(QStringLiteral("details-after-technician"));
  }
}

std::unique_ptr<QMessageBox> laidOutBox(QWidget* parent, BoxIcon icon, const QString& title,
                                        const QString& text) {
  // QMessageBox wraps its text and picks its width only in its show event.
  auto box = makeMessageBox(parent, icon, title, text);
  box->show();
  QApplication::processEvents();
  box->hide();
  return box;
}

}  // namespace tavo::walk
