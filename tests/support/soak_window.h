// The real window driven through one transfer after another, for the soak
// test and its benchmark: USB through the simulated interface, or sound into
// a recording output; and what the process holds meanwhile.
#pragma once

#include "catalogue/message_names.h"
#include "platform/hid/simulated_hid.h"
#include "platform/qt/recording_message_box.h"
#include "platform/sound/recording_output.h"
#include "shell/setup_window.h"
#include "shell/window_controls.h"
#include "tests/support/code_numbers.h"

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace tavo::testing {

// Open file descriptors and resident memory of this process.
struct ProcessUse {
  std::size_t openFiles = 0;
  std::size_t residentKiB = 0;
};

inline ProcessUse processUse() {
  ProcessUse use;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++use.openFiles;
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0;
  std::size_t resident = 0;
  statm >> size >> resident;
  use.residentKiB = resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 1024;
  return use;
}

enum class Route { usb, sound };

class SoakWindow {
 public:
  // The window on the committed data, at the transfer of the first code set
  // that builds.
  explicit SoakWindow(Route route) : route_(route), hid_(devicesFor(route)) {
    SetupWindow::Services services;
    services.dataDir = std::filesystem::path(TAVO_SOURCE_DIR) / "data";
    services.boxes = &boxes_;
    services.hidLayer = &hid_;
    services.soundOutput = &sound_;
    window_ = std::make_unique<SetupWindow>(services);
    if (!window_->start()) return;
    window_->onLanguageChosen(0);
    for (std::int16_t code = 1; code < 4000; ++code) {
      tavo::FeatureBlock feature{};
      feature.fill(0xFF);
      if (!window_->imageBuilder->build(tavo::test::codeSetNumbered(code), feature)) continue;
      window_->wizard().chooseCodeSource(tavo::test::codeSetNumbered(code));
      break;
    }
    window_->wizard().goTo(Step::modelDetails);
    window_->advance(StepEvent::next);
    ready_ = window_->state().step == (route == Route::usb ? Step::transferPreparation : Step::soundPath);
  }

  bool ready() const { return ready_; }

  // One transfer, from the screen ready to transfer back to it: true when
  // the result screen says it went and the image (or its sound) went whole.
  bool transfer() {
    SetupWindow& w = *window_;
    w.advance(StepEvent::next);
    bool right = false;
    if (route_ == Route::usb) {
      right = w.state().step == Step::usbTransfer && shownStatus() == w.message(Msg::transferDone) &&
              imageOnWire();
    } else {
      right = w.state().step == Step::soundTransfer && shownStatus() == w.message(Msg::soundPlayed) &&
              sound_.played.size() == 1 && sound_.played.front() == w.transferSound->wav();
    }
    // Nothing recorded is kept, so that only the window's own memory counts.
    hid_.forgetRecords();
    sound_.played.clear();
    sound_.files.clear();
    boxes_.shown.clear();
    w.advance(StepEvent::back);
    return right && boxes_.shown.empty();
  }

 private:
  static std::vector<hid::SimulatedDevice> devicesFor(Route route) {
    if (route == Route::sound) return {};
    hid::SimulatedDevice device;
    device.path = "soak:ir";
    device.attributes = {hid::tavoVendorId, hid::tavoProductId, hid::tavoUsbRelease};
    device.remote = hid::wellBehavedRemote(1);
    return {device};
  }

  QString shownStatus() { return window_->controls().statusLabel->text(); }

  // The 56 data reports after the start report carry the image in order.
  bool imageOnWire() const {
    const auto& written = hid_.written();
    const auto& image = window_->state().products.programImage;
    if (written.size() != 57 || image.size() != tavo::imageSize) return false;
    for (std::size_t i = 1; i < written.size(); ++i)
      if (!std::equal(written[i].bytes.begin() + 1, written[i].bytes.end(),
                      image.begin() + static_cast<std::ptrdiff_t>((i - 1) * 8)))
        return false;
    return true;
  }

  Route route_;
  hid::SimulatedHid hid_;
  sound::RecordingOutput sound_;
  RecordingMessageBoxes boxes_;
  std::unique_ptr<SetupWindow> window_;
  bool ready_ = false;
};

}  // namespace tavo::testing
