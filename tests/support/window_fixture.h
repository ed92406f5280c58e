// A data folder in a temporary directory and the real window on it, with
// recorded message boxes and sounds, a simulated HID layer whose devices and
// clock a test may choose before the window is made, its controls found by
// their names, and helpers that click and type as a user would.
#pragma once

#include "tests/support/control_finder.h"
#include "tests/support/files.h"

#include "catalogue/message_file.h"
#include "database/packed_text.h"
#include "platform/hid/simulated_hid.h"
#include "platform/qt/recording_message_box.h"
#include "platform/sound/recording_output.h"
#include "shell/setup_window.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace tavo::testing {

namespace fs = std::filesystem;

using tavo::test::writeFile;
using tavo::test::writeText;

// A catalogue whose message n of language xx reads "xx n": every number and
// language tells itself apart. Label lines are "XX  " and the language's name.
inline std::string syntheticCatalogue(const std::vector<std::string>& codes = {"it", "en", "de", "fr",
                                                                               "es"}) {
  std::string text;
  for (const std::string& code : codes) {
    std::string upper = code;
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    text += "#" + code + " section\r\n";
    text += upper + "  language " + code + "\r\n";
    for (int n = 2; n <= tavo::lastWindowMessage; ++n) text += code + " " + std::to_string(n) + "\r\n";
  }
  return text;
}

class WindowFixture;

// The window's HID layer in the fixture: a simulated one, with no device until
// the fixture is given some. It forwards to the simulated layer and shows its
// records; only the fixture may replace it, and only before the window exists.
class FixtureHid final : public hid::HidLayer {
 public:
  FixtureHid() : layer_(std::make_unique<hid::SimulatedHid>(std::vector<hid::SimulatedDevice>{})) {}

  std::vector<std::string> listInterfaces() override { return layer_->listInterfaces(); }
  std::optional<hid::Attributes> listedAttributes(const std::string& path) override {
    return layer_->listedAttributes(path);
  }
  hid::Handle open(const std::string& path) override { return layer_->open(path); }
  std::optional<hid::Attributes> attributes(hid::Handle handle) override {
    return layer_->attributes(handle);
  }
  bool write(hid::Handle handle, const hid::Report& report) override { return layer_->write(handle, report); }
  hid::ReadOutcome read(hid::Handle handle, hid::Report& report, int timeoutMs) override {
    return layer_->read(handle, report, timeoutMs);
  }
  void close(hid::Handle handle) override { layer_->close(handle); }
  std::string lastError(hid::Handle handle) override { return layer_->lastError(handle); }
  std::optional<fs::path> lockFolder() const override { return layer_->lockFolder(); }

  const std::vector<hid::WrittenReport>& written() const { return layer_->written(); }
  const std::vector<std::string>& journal() const { return layer_->journal(); }
  std::size_t openHandles() const { return layer_->openHandles(); }
  void pushInput(const std::string& path, const hid::Report& report) { layer_->pushInput(path, report); }
  void unplug(const std::string& path) { layer_->unplug(path); }
  hid::SimulatedHid& simulated() { return *layer_; }

 private:
  friend class WindowFixture;
  // A new layer with these devices, waiting by clock (the machine's when null);
  // what the last one recorded goes with it.
  void replace(std::vector<hid::SimulatedDevice> devices, hid::Clock* clock) {
    layer_ = std::make_unique<hid::SimulatedHid>(std::move(devices), clock);
  }

  std::unique_ptr<hid::SimulatedHid> layer_;
};

class WindowFixture : public ::testing::Test, public ControlFinder {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tempDir_.isValid());
    dataDir = fs::path(tempDir_.path().toStdString()) / "data";
    desktopDir = fs::path(tempDir_.path().toStdString()) / "desktop";
    fs::create_directories(dataDir);
    fs::create_directories(desktopDir);
    copyCommittedData();
    writeText(dataDir / "message.dat", syntheticCatalogue());
    for (const char* code : {"it", "en", "de", "fr", "es"})
      if (findDataFile(dataDir, std::string(code) + ".gif").empty())
        writeText(dataDir / (std::string(code) + ".gif"), "GIF89a");
    if (!fs::exists(dataDir / "start.wav")) writeText(dataDir / "start.wav", "RIFF");
  }

  void TearDown() override {
    window_.reset();
    if (QApplication::overrideCursor() != nullptr) ADD_FAILURE() << "busy pointer left on";
  }

  // The window, made on first use with the fixture's services.
  SetupWindow& window() {
    if (!window_) {
      SetupWindow::Services services;
      services.dataDir = dataDir;
      services.boxes = &boxes;
      services.hidLayer = &hid;
      services.soundOutput = &sound;
      services.desktopFolder = [this] { return QString::fromStdString(desktopDir.string()); };
      services.environment = [this](const char* name) {
        const auto found = environment.find(name);
        return found == environment.end() ? std::string() : found->second;
      };
      services.openSoundInput = [this]() -> Result<std::unique_ptr<sound::SoundInput>> {
        ++microphoneOpened;
        if (whenMicrophoneOpens) whenMicrophoneOpens();
        if (!microphone) return fail("no microphone in the test");
        return std::move(microphone);
      };
      window_ = std::make_unique<SetupWindow>(services);
    }
    return *window_;
  }

  bool load() { return window().start(); }

  QWidget& searchedWindow() override { return window(); }

  // The interface devices the window will find and the clock the simulated
  // layer waits by (the machine's when null). Only before the window is made:
  // the handles a window opens belong to the layer it started with.
  void setInterface(std::vector<hid::SimulatedDevice> devices, hid::Clock* clock = nullptr) {
    ASSERT_FALSE(window_) << "the interface is chosen before the window is made";
    hid.replace(std::move(devices), clock);
  }

  // Start-up, then a click on the flag of language index: the welcome screen.
  void loadAndChoose(int index = 1) {
    ASSERT_TRUE(load());
    click(flagButtons().at(static_cast<std::size_t>(index)));
    ASSERT_EQ(window().state().step, tavo::Step::welcome);
  }

  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

  // A click on an entry of a list, and the double click that follows, as a user makes it.
  static void clickItem(QListWidget* list, QListWidgetItem* item) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
  static void doubleClickItem(QListWidget* list, QListWidgetItem* item) {
    clickItem(list, item);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }

  // On the service screen: FILE, then a click on the file called name in the file list.
  void chooseFile(const QString& name) {
    click(codeFileOption());
    const auto items = codeFileList()->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    clickItem(codeFileList(), items[0]);
  }

  // A key pressed where the focus is (the window when no control has it).
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = window().focusWidget() ? window().focusWidget() : &window();
    QTest::keyClick(target, key, modifiers);
  }

  void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClicks(w, text);
  }

  // True when w (or the control it hands its focus to) has the window's focus.
  bool hasFocus(QWidget* w) {
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    return window().focusWidget() == target;
  }

  // Message n of the chosen language, by its number in the catalogue.
  QString message(int n) { return window().message(static_cast<Msg>(n)); }
  QString joined(int first, int last) {
    return window().joinMessages(static_cast<Msg>(first), static_cast<Msg>(last));
  }

  fs::path dataDir;
  fs::path desktopDir;
  std::map<std::string, std::string> environment;  // what the window reads of it; empty: nothing set
  RecordingMessageBoxes boxes;
  FixtureHid hid;
  sound::RecordingOutput sound;
  // What the microphone hears at the next sound check; none: there is no microphone.
  std::unique_ptr<sound::SoundInput> microphone;
  int microphoneOpened = 0;
  std::function<void()> whenMicrophoneOpens;

 private:
  // Whatever the project's data folder holds (database, pictures, sounds); every
  // data file the window checks for exists afterwards, a small brand table at least.
  void copyCommittedData() {
    const fs::path committed = fs::path(TAVO_SOURCE_DIR) / "data";
    std::error_code ec;
    if (fs::is_directory(committed))
      fs::copy(committed, dataDir, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    for (std::string_view name : dataFileNames)
      if (findDataFile(dataDir, name).empty()) writeText(dataDir / std::string(name), "");
    if (fs::file_size(findDataFile(dataDir, "zelr3.dat")) < 20) {
      std::vector<std::uint8_t> brands;
      for (const char* name : {"KORVELAN", "ALPHA"}) {
        const auto packed = tavo::packText6(name, 18);
        brands.insert(brands.end(), packed.begin(), packed.end());
        brands.push_back(0);
        brands.push_back(0);
      }
      writeFile(findDataFile(dataDir, "zelr3.dat"), brands);
    }
  }

  QTemporaryDir tempDir_;
  std::unique_ptr<SetupWindow> window_;
};

}  // namespace tavo::testing
