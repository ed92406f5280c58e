// The window on a small hand-made database (brands, models, code sets) beside
// the sample database's key records and library tables, with an interface
// that tests may connect, and the clicks and keys of the road from the
// language choice to the transfer.
#pragma once

#include "builder/image_builder.h"
#include "tests/support/code_numbers.h"
#include "tests/support/search_db.h"
#include "tests/support/window_fixture.h"
#include "transfer/wire_protocol.h"

#include <QMetaObject>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavo::testing {

// Code numbers of the sample database: two that give an image, one that gives none.
struct SampleCodes {
  std::int16_t builds = 0;
  std::int16_t alsoBuilds = 0;
  std::int16_t fails = 0;
};

inline SampleCodes sampleCodes() {
  static const SampleCodes codes = [] {
    SampleCodes found;
    tavo::ImageBuilder builder(fs::path(TAVO_SOURCE_DIR) / "data");
    for (std::int16_t c = 1; c < 4000 && (found.alsoBuilds == 0 || found.fails == 0); ++c) {
      tavo::FeatureBlock feature{};
      feature.fill(0xFF);
      if (!builder.build(tavo::test::codeSetNumbered(c), feature)) {
        if (found.fails == 0) found.fails = c;
      } else {
        (found.builds == 0 ? found.builds : found.alsoBuilds) = c;
      }
    }
    return found;
  }();
  return codes;
}

// Model keys of the fixture database.
inline constexpr std::int32_t keyBuilds = 101;     // its code set gives an image
inline constexpr std::int32_t keyFails = 102;      // its code set gives none
inline constexpr std::int32_t keyNoCodeSet = 103;  // no code set at all
inline constexpr std::int32_t keySuffix = 104;     // byte 34 = 33: suffix letter a; another image

class ScreensFixture : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (HasFatalFailure()) return;
    codes = sampleCodes();
    ASSERT_NE(codes.alsoBuilds, 0) << "the sample database has not two code sets that build";
    ASSERT_NE(codes.fails, 0);

    const std::vector<fixture::Brand> brands = {
        {"KELSTRON", 0}, {"MIRADYNE", 0}, {"MIRADINE", 0}, {"NOVIQ", 5},
        {"CORVANTE", 4}, {"ALDORA", 0},   {"ALDORA", 0},
    };
    std::vector<fixture::Model> models = {
        {"KL 100", 1, 1, keyBuilds, 0, false},
        {"KL 200", 1, 1, keyFails, 0, false},
        {"KL 300", 1, 2, keyNoCodeSet, 0, false},
        {"KL-400", 1, 3, keySuffix, 33, false},
        {"NQ 10", 4, 0, keyBuilds, 0, false},
        {"CV 10", 5, 0, keyBuilds, 128, false},
        {"AL 1", 7, 0, keyBuilds, 0, false},
        {"KL 100", 1, 0, keyBuilds, 0, true},  // an empty record is never listed
    };
    for (int i = 0; i < 205; ++i) models.push_back({"KX " + std::to_string(5000 + i), 1, 0, 0, 0, false});
    const std::vector<fixture::CodeSetRecord> codeSets = {
        {keyBuilds, 0, 2, codes.builds},
        {keyFails, 0, 1, codes.fails},
        {keySuffix, 1, 3, codes.alsoBuilds},
    };
    fixture::writeDatabase(dataDir, brands, models, codeSets);
  }

  // The interface devices the window will find, on the fixture's manual clock;
  // before the window is made.
  void connectDevices(std::vector<hid::SimulatedDevice> devices) { setInterface(std::move(devices), &clock); }

  // One interface of the given release with a remote behind it.
  void connectInterface(std::uint16_t release, hid::Remote remote) {
    hid::SimulatedDevice device;
    device.path = "sim:ir";
    device.attributes = {hid::tavoVendorId, hid::tavoProductId, release};
    device.remote = std::move(remote);
    connectDevices({std::move(device)});
  }

  // Runs action when the event loop next gets to it: during the next moment that
  // long work lets pending events run.
  void later(std::function<void()> action) {
    QMetaObject::invokeMethod(&window(), std::move(action), Qt::QueuedConnection);
  }

  // ---- The road, as a user clicks and types it.

  // The brand entry of step 2 in English (messages read "en n").
  void toBrandEntry() {
    loadAndChoose(1);
    click(nextButton());
    ASSERT_EQ(window().state().step, tavo::Step::brandEntry);
  }

  // Types brand into the brand entry and presses Next.
  void searchBrandFor(const QString& brand) {
    QLineEdit* field = brandEntry()->editField();
    field->clear();
    typeInto(field, brand);
    click(nextButton());
  }

  // Types model into the model entry and presses Next.
  void searchModelFor(const QString& model) {
    modelEntry()->clear();
    typeInto(modelEntry(), model);
    click(nextButton());
  }

  // Clicks the entry of modelList that reads name.
  void clickModel(const QString& name) {
    const auto items = modelList()->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << name.toStdString();
    QListWidget* list = modelList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
  }

  // From the brand entry of step 2 to the model details of step 5.
  void brandAndModel(const QString& brand, const QString& model) {
    searchBrandFor(brand);
    ASSERT_EQ(window().state().step, tavo::Step::brandSearch);
    searchModelFor(model);
    ASSERT_EQ(window().state().step, tavo::Step::modelList);
    ASSERT_TRUE(isShown(nextButton())) << "no model selected";
    click(nextButton());
    ASSERT_EQ(window().state().step, tavo::Step::modelDetails);
  }

  // From the language choice to the model details of step 5.
  void toModelDetails(const QString& brand, const QString& model) {
    toBrandEntry();
    brandAndModel(brand, model);
  }

  // From the language choice through the model KL 100 to the preparation of step 6.
  void toTransfer(const QString& model = QStringLiteral("KL100")) {
    toModelDetails(QStringLiteral("KELSTRON"), model);
    ASSERT_TRUE(isShown(nextButton()));
    click(nextButton());
  }

  // The same with a timer value typed on the service screen first.
  void toTransferWithTimer(const QString& timer) {
    loadAndChoose(1);
    press(Qt::Key_F10);
    typeInto(serviceEntry(), timer);
    click(nextButton());
    ASSERT_EQ(window().state().step, tavo::Step::brandEntry);
    brandAndModel(QStringLiteral("KELSTRON"), QStringLiteral("KL100"));
    click(nextButton());
  }

  // The USB path to its result screen.
  void transferOverUsb() {
    toTransfer();
    ASSERT_EQ(window().state().step, tavo::Step::transferPreparation);
    click(nextButton());
    ASSERT_EQ(window().state().step, tavo::Step::usbTransfer);
  }

  // The file names of the notification sounds started, in order.
  std::vector<std::string> soundsStarted() const {
    std::vector<std::string> names;
    for (const fs::path& file : sound.files) names.push_back(file.filename().string());
    return names;
  }

  SampleCodes codes;
  hid::ManualClock clock;
};

// The report that opens every exchange, as it goes on the wire.
inline bool isStartReport(const hid::WrittenReport& r) {
  return r.bytes[0] == 0 &&
         std::equal(wire::startReport.begin(), wire::startReport.end(), r.bytes.begin() + 1);
}

// Names parameterised tests after the name member of their case.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

inline const QString crlf = QStringLiteral("\r\n");
inline const QString blank = QStringLiteral("\r\n\r\n");

}  // namespace tavo::testing
