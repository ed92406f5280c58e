// tavo-setup-screenshots OUTDIR [DATADIR]: walks the window through its screens
// in every language, with clicks and keys, and writes one PNG per screen (and one
// per message box) into OUTDIR. No sound plays and no device is touched: the
// interface is simulated and the boxes are drawn, not opened.
#include "tools/screenshots/screen_walk.h"

#include "catalogue/message_file.h"
#include "database/data_files.h"
#include "shell/application.h"
#include "shell/setup_window.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <cstdio>

namespace {

namespace fs = std::filesystem;

// Each screen and box as OUTDIR/<language>-<number>-<name>.png.
class Shooter final : public tavo::walk::ScreenViewer {
 public:
  explicit Shooter(QDir out) : out_(std::move(out)) {}

  void start(const QString& prefix) {
    prefix_ = prefix;
    count_ = 0;
  }

  void screen(SetupWindow& window, const QString& name) override { save(window, name); }

  void box(QWidget* parent, tavo::BoxIcon icon, const QString& title, const QString& text,
           const QString& name) override {
    const auto box = tavo::walk::laidOutBox(parent, icon, title, text);
    save(*box, name);
  }

 private:
  void save(QWidget& w, const QString& name) {
    QApplication::processEvents();
    const QString file = out_.filePath(
        QStringLiteral("%1-%2-%3.png").arg(prefix_).arg(count_++, 2, 10, QLatin1Char('0')).arg(name));
    if (!w.grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  }

  QDir out_;
  QString prefix_;
  int count_ = 0;
};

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
  const tavo::walk::Example example = tavo::walk::findExample(dataDir);
  Shooter shooter(out);
  const auto languages = tavo::listLanguages(*catalogue);
  for (std::size_t i = 0; i < languages.size(); ++i) {
    shooter.start(QString::fromStdString(languages[i].code));
    tavo::walk::walkLanguage(dataDir, shooter, static_cast<int>(i), example);
  }
  std::printf("%s\n", qPrintable(out.absolutePath()));
  return 0;
}
