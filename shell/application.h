// What every program that shows the window sets up first.
#pragma once

#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>

class QApplication;

namespace tavo {

// The widget style the window was laid out with, the same on every desktop.
void prepareApplication(QApplication& app);

// The command line of tavo-setup, read before any window opens.
struct StartOptions {
  std::filesystem::path dataDir;  // --data DIR, empty when not given
  std::optional<int> exitCode;    // set: end at once with this code (--help, --version, a bad option)
  std::string text;               // for standard output
  std::string error;              // for standard error
};

StartOptions parseStartOptions(const QStringList& args);

// The arguments of main as Qt's list, without an application object.
QStringList argumentList(int argc, char* argv[]);

}  // namespace tavo
