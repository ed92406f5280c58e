// What every program that shows the window sets up first.
#pragma once

#include <QApplication>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>

namespace tavo {

// The window's application object. An exception thrown inside an event handler
// must not unwind through Qt: it ends the event loop with one line on standard
// error and exit status 1.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

// The widget style the window was laid out with, the same on every desktop.
void prepareApplication(QApplication& app);

// The command line of tavo-setup, read before any window opens.
struct StartOptions {
  std::filesystem::path dataDir;  // --data DIR, empty when not given
  std::optional<int> exitCode;    // set: end at once with this code (--help, --version, a bad option)
  std::string text;               // for standard output
  std::string error;              // one line for standard error, without the program name
};

StartOptions parseStartOptions(const QStringList& args);

// The arguments of main as Qt's list, without an application object. A byte
// that is not part of UTF-8 becomes the lone surrogate U+DC80 + byte, so that a
// file name in any encoding comes back whole from bytesOfArgument.
QStringList argumentList(int argc, char* argv[]);

// The bytes an argument of argumentList was made from.
std::string bytesOfArgument(const QString& argument);

}  // namespace tavo
