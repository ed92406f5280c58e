// tavo-setup: the setup wizard. The code database and the tool's own files
// are looked for from --data DIR down to the install's own data folder.
#include "shell/application.h"
#include "shell/problem_report.h"
#include "shell/setup_window.h"

#include "core/data_lookup.h"
#include "core/guarded_main.h"

#include <QApplication>

#include <iostream>

namespace {

int run(int argc, char* argv[]) {
  // --help and --version work without a display.
  const tavo::StartOptions options = tavo::parseStartOptions(tavo::argumentList(argc, argv));
  if (options.exitCode) {
    std::cout << options.text << std::flush;
    if (!options.error.empty()) tavo::reportProblem(options.error);
    return *options.exitCode;
  }
  tavo::GuardedApplication app(argc, argv);
  tavo::prepareApplication(app);

  const tavo::DataLookup found = tavo::lookUpData(tavo::placesOfThisProcess(options.dataDir));
  SetupWindow::Services services;
  if (found.database) {
    services.dataDir = found.database->dir;
  } else {
    // Start-up then finds nothing and shows its damaged-files box.
    tavo::reportProblem("no code database found; " + found.triedText());
    services.dataDir = found.tried.empty() ? std::filesystem::path(".") : found.tried.front();
  }
  if (found.ownFiles) {
    services.ownFilesDir = found.ownFiles->dir;
  } else {
    tavo::reportProblem("message.dat not found; " + found.triedText());
  }
  SetupWindow window(services);
  if (!window.start()) return 1;
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  return tavo::guardedMain("tavo-setup", [&] { return run(argc, argv); });
}
