// The search screens in the real window on a database at the format limit of
// 32,767 brands, with 100,000 models: what the screens add to the searches.
#include <benchmark/benchmark.h>

#include "catalogue/message_file.h"
#include "database/format_limits.h"
#include "database/record_formats.h"
#include "platform/hid/simulated_hid.h"
#include "platform/qt/recording_message_box.h"
#include "platform/sound/sound_output.h"
#include "shell/setup_window.h"
#include "tests/support/control_finder.h"
#include "tests/support/files.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int brandCount = static_cast<int>(tavo::maxBrandRecords);
constexpr int modelCount = 100000;

using tavo::test::writeFile;
using tavo::test::writeText;

// The window on the database, its controls found by their names.
class Window : public tavo::testing::ControlFinder {
 public:
  // The database has to be on disk before start(), and a language is chosen only after a
  // successful start. The simulated USB layer gets an empty device list. The folder name is
  // random, so two runs do not share a folder.
  Window() : hid_(std::vector<tavo::hid::SimulatedDevice>{}) {
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("tavo-screens-bench-" + std::to_string(seed()));
    fs::create_directories(dir_);
    writeDatabase();
    SetupWindow::Services services;
    services.dataDir = dir_;
    services.boxes = &boxes_;
    services.hidLayer = &hid_;
    services.soundOutput = &silent_;
    window_ = std::make_unique<SetupWindow>(services);
    ok_ = window_->start();
    if (ok_) window_->onLanguageChosen(0);
  }

  // The window goes first, while its folder and the services it was given by pointer still exist;
  // the members themselves are destroyed only after this body.
  ~Window() override {
    window_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A window that started can still unload later, so this is asked again for each benchmark.
  bool ok() const { return ok_ && !window_->isUnloaded(); }
  SetupWindow& window() { return *window_; }

 protected:
  QWidget& searchedWindow() override { return *window_; }

 private:
  void writeDatabase() {
    // The fixed seed gives the same brands and models in each run, whatever the folder is called.
    std::mt19937 random(1);
    auto letter = [&] { return static_cast<char>('A' + random() % 26); };
    std::vector<std::uint8_t> brands;
    for (int b = 1; b <= brandCount; ++b) {
      std::string name;
      const std::size_t length = 3 + random() % 10;
      while (name.size() < length) name += letter();
      const auto record = tavo::encode(tavo::BrandRecord{tavo::packedBrandName(name), 0});
      brands.insert(brands.end(), record.begin(), record.end());
    }
    writeFile(dir_ / "zelr3.dat", brands);

    std::vector<std::uint8_t> models;
    for (int m = 0; m < modelCount; ++m) {
      // The braces make a string of two letters, drawn left to right. With a number from 100 to
      // 9099 behind them, names have 5 or 6 characters, such as "AB100" or "AB9099".
      std::string name{letter(), letter()};
      name += std::to_string(100 + random() % 9000);
      tavo::ModelRecord model;
      model.name = tavo::packedModelName(name);
      model.brand = static_cast<std::uint16_t>(1 + random() % brandCount);
      model.modelKey = static_cast<std::uint16_t>(1 + m % 250);
      const auto record = tavo::encode(model);
      models.insert(models.end(), record.begin(), record.end());
    }
    writeFile(dir_ / "zelr1.dat", models);

    // These tables exist but hold no records; the timed screens search only the brands and models
    // written above.
    for (const char* name : {"zelr2.dat", "zelr4.dat", "zelr8.dat", "zelr22.dat", "newzel.lib", "newzel.bit",
                             "newzel.tim", "newlib.dat"})
      writeText(dir_ / name, "");
    std::string catalogue = "#en section\r\nEN  English\r\n";
    // Starts at 2 because the "EN  English" line already stands as the section's first message.
    for (int n = 2; n <= tavo::lastWindowMessage; ++n) catalogue += "en " + std::to_string(n) + "\r\n";
    writeText(dir_ / "message.dat", catalogue);
    writeText(dir_ / "en.gif", "GIF89a");
  }

  fs::path dir_;
  tavo::RecordingMessageBoxes boxes_;
  tavo::sound::SilentOutput silent_;
  tavo::hid::SimulatedHid hid_;
  std::unique_ptr<SetupWindow> window_;
  bool ok_ = false;
};

// The window, or nullptr when it did not start (the benchmark then says so).
Window* startedWindow(benchmark::State& state) {
  // Built on the first call, which must come after main has made the QApplication. All benchmarks
  // share this window, so each one sets the entries it depends on and returns at once on nullptr.
  static Window w;
  if (w.ok()) return &w;
  state.SkipWithError("the window did not start");
  return nullptr;
}

// Step 3 with a brand that is not stored: every brand ranked, the candidates
// put into the combo list, and back to the brand entry.
void BM_BrandSearchScreen(benchmark::State& state, const char* entry) {
  Window* shown = startedWindow(state);
  if (shown == nullptr) return;
  SetupWindow& f = shown->window();
  for (auto _ : state) {
    // The entry is set again in each pass, before showStep() searches for it, so every pass starts
    // from the same text.
    shown->brandEntry()->setText(QString::fromUtf8(entry));
    f.wizard().goTo(tavo::Step::brandSearch);
    f.showStep();
  }
  state.counters["candidates"] = shown->brandEntry()->count();
}
BENCHMARK_CAPTURE(BM_BrandSearchScreen, short, "sonx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BrandSearchScreen, long, "general electric company")->Unit(benchmark::kMillisecond);

// Step 4 over every brand: zelr1.dat read and the list of up to 200 names filled.
void BM_ModelListScreen(benchmark::State& state, const char* query) {
  Window* shown = startedWindow(state);
  if (shown == nullptr) return;
  SetupWindow& f = shown->window();
  tavo::BrandSearchResult everyBrand;
  everyBrand.brand = tavo::EveryBrand{};
  // Chosen once, ahead of the loop: the passes change only the step and the entry.
  f.wizard().chooseBrand(everyBrand, "");
  for (auto _ : state) {
    // Emptied first so that each pass fills the list from nothing; the clearing is part of the
    // measured time.
    shown->modelList()->clear();
    shown->modelEntry()->setText(QString::fromUtf8(query));
    f.wizard().goTo(tavo::Step::modelList);
    f.showStep();
  }
  state.counters["listed"] = shown->modelList()->count();
}
// Letters stand only at the front of a name, so "AB1" fits names starting with it: about 1 in 676
// has "AB", and 1,100 of the 9,000 numbers begin with 1, which makes some 18 of the 100,000
// models. "AB12345" has five digits where names have at most four, so no name contains it.
BENCHMARK_CAPTURE(BM_ModelListScreen, containing, "AB1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelListScreen, similar, "AB12345")->Unit(benchmark::kMillisecond);

// A click in the model list: one record read and its details shown.
void BM_ModelClick(benchmark::State& state) {
  Window* shown = startedWindow(state);
  if (shown == nullptr) return;
  SetupWindow& f = shown->window();
  shown->modelList()->clear();
  shown->modelEntry()->setText(QStringLiteral("AB1"));
  f.wizard().goTo(tavo::Step::modelList);
  f.showStep();
  if (shown->modelList()->count() == 0) {
    state.SkipWithError("no model listed");
    return;
  }
  shown->modelList()->setCurrentRow(0);
  // Selecting row 0 again would change nothing and send no signal, so the signal is emitted
  // directly.
  for (auto _ : state) Q_EMIT shown->modelList()->itemSelectionChanged();  // as a click
}
BENCHMARK(BM_ModelClick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication, which picks its platform when constructed. The 0 leaves a value
  // already in the environment alone, so the window can be shown on a real display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
