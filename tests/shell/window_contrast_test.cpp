// Every screen of the screenshot walk under the default, a dark and a
// high-contrast desktop palette: each control's text is measured against what
// lies behind it, pixel by pixel. A control is drawn once as it is and once
// with its text taken away; the pixels that differ are its text, and the
// strongest of them must stand out from the background at 4.5 : 1 or more.
#include "tools/screenshots/screen_walk.h"

#include "shell/plain_controls.h"
#include "shell/setup_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Walks through the application's screens under three palettes and collects the texts and focus
// rings that are too faint. walkLanguage hands its screens to ContrastCheck, which takes the
// visible controls one by one: restorerOf saves the text, textContrast grabs the control with and
// without it, and the saved function puts it back. Problems are gathered as lines of text and
// judged once after the walk, so one run names them together. The palette is set for the whole
// application and put back before the checks.
const fs::path dataDir = fs::path(TAVO_SOURCE_DIR) / "data";

// Turns an 8-bit sRGB value into linear light from 0 to 1. Values up to 10 take the straight
// branch; 53 gives 0.208 and then about 0.036.
double channel(int value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb) {
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The order of the colours does not matter. Equal colours give 1, black on white 1.05 / 0.05 = 21;
// the 0.05 also keeps black from dividing by zero.
double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What puts back the text of a control that shows one.
using Restore = std::optional<std::function<void()>>;

template <class Control>
Restore keepText(Control* c) {
  // A failed qobject_cast arrives as null, so a control of another type and one without text both
  // give nothing to restore.
  if (!c || c->text().isEmpty()) return std::nullopt;
  return [c, text = c->text()] { c->setText(text); };
}

Restore restorerOf(QWidget* w) {
  for (Restore r : {keepText(qobject_cast<tavo::WrapButton*>(w)), keepText(qobject_cast<QRadioButton*>(w)),
                    keepText(qobject_cast<tavo::PlainLabel*>(w)), keepText(qobject_cast<QLineEdit*>(w)),
                    keepText(qobject_cast<tavo::HelpBox*>(w))})
    if (r) return r;
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    if (list->count() == 0) return std::nullopt;
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return [list, texts] {
      for (int i = 0; i < list->count(); ++i) list->item(i)->setText(texts[i]);
    };
  }
  return std::nullopt;
}

// Has to cover the same types as restorerOf: a type missing here would keep its text, show no
// differing pixel and be reported at 0.
void blank(QWidget* w) {
  if (auto* button = qobject_cast<tavo::WrapButton*>(w)) button->setText({});
  if (auto* radio = qobject_cast<QRadioButton*>(w)) radio->setText({});
  if (auto* label = qobject_cast<tavo::PlainLabel*>(w)) label->setText({});
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText({});
  if (auto* help = qobject_cast<tavo::HelpBox*>(w)) help->setText({});
  if (auto* list = qobject_cast<QListWidget*>(w))
    for (int i = 0; i < list->count(); ++i) list->item(i)->setText({});
}

// The strongest contrast between a text pixel and the pixel behind it.
double textContrast(QWidget* w) {
  auto restore = restorerOf(w);
  if (!restore) return 0;
  // Emptying and refilling a line edit or list would emit change signals the window could act on;
  // the block lasts until after the text is back.
  const QSignalBlocker quiet(w);
  const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  blank(w);
  const QImage bare = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  (*restore)();
  // Edge pixels of smoothed letters are fainter than the strokes, so the largest ratio counts.
  // Text that changes no pixel leaves 0 and fails.
  double best = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != bare.pixel(x, y))
        best = std::max(best, contrast(shown.pixel(x, y), bare.pixel(x, y)));
  return best;
}

std::string nameOf(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (!p->objectName().isEmpty()) return p->objectName().toStdString();
  return w->metaObject()->className();
}

class ContrastCheck final : public tavo::walk::ScreenViewer {
 public:
  void screen(SetupWindow& window, const QString& name) override {
    ++screens;
    for (QWidget* w : window.findChildren<QWidget*>()) {
      // isVisibleTo asks whether the control would show with the window, so it works even while
      // the window itself is not on screen.
      if (!w->isVisibleTo(&window) || qobject_cast<tavo::FlagButton*>(w)) continue;
      if (!restorerOf(w)) continue;
      ++measured;
      const double ratio = textContrast(w);
      // The ratio is cut to four characters, not rounded, so 4.4999 is listed as 4.49 and not as
      // 4.50.
      if (ratio < 4.5)
        problems.push_back(name.toStdString() + ": " + nameOf(w) + " " + std::to_string(ratio).substr(0, 4) +
                           " : 1");
    }
    if (auto* focused = qobject_cast<tavo::WrapButton*>(QApplication::focusWidget());
        focused && focused->isVisibleTo(&window))
      checkFocusRing(*focused, name);
  }
  void box(QWidget*, tavo::BoxIcon, const QString&, const QString&, const QString&) override {}

  // Counted so that the test can tell a walk that found no problems from one that hardly ran.
  int screens = 0;
  int measured = 0;
  std::vector<std::string> problems;

 private:
  // The ring's top edge lies 3 pixels inside the button; the face just under
  // it, above the caption.
  void checkFocusRing(QWidget& button, const QString& name) {
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int x = image.width() / 2;
    const double ratio = contrast(image.pixel(x, 3), image.pixel(x, 6));
    if (ratio < 3)
      problems.push_back(name.toStdString() + ": the focus ring of " + nameOf(&button) + " at " +
                         std::to_string(ratio).substr(0, 4) + " : 1");
  }
};

QPalette darkPalette() {
  // As a dark desktop theme gives it (GNOME's Adwaita-dark, KDE's Breeze Dark).
  QPalette p(QColor(53, 53, 53));
  p.setColor(QPalette::Window, QColor(53, 53, 53));
  p.setColor(QPalette::WindowText, QColor(238, 238, 236));
  p.setColor(QPalette::Base, QColor(45, 45, 45));
  p.setColor(QPalette::AlternateBase, QColor(60, 60, 60));
  p.setColor(QPalette::Text, QColor(238, 238, 236));
  p.setColor(QPalette::Button, QColor(70, 70, 70));
  p.setColor(QPalette::ButtonText, Qt::white);
  p.setColor(QPalette::Highlight, QColor(21, 83, 158));
  p.setColor(QPalette::HighlightedText, Qt::white);
  return p;
}

QPalette highContrastPalette() {
  QPalette p(Qt::black);
  // Setting a role without a group covers active, inactive and disabled alike, so disabled text is
  // white on black here too.
  for (QPalette::ColorRole role :
       {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
    p.setColor(role, Qt::black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, Qt::white);
  p.setColor(QPalette::Highlight, Qt::yellow);
  p.setColor(QPalette::HighlightedText, Qt::black);
  return p;
}

struct Desktop {
  const char* name;
  // A function, because the table is filled before main runs; the default palette is asked for
  // only when the test does.
  std::function<QPalette()> palette;
};

const Desktop desktops[] = {
    {"default", [] { return QApplication::palette(); }},
    {"dark", darkPalette},
    {"highContrast", highContrastPalette},
};

class WindowContrast : public ::testing::TestWithParam<int> {};

TEST_P(WindowContrast, EveryControlsTextStandsOut) {
  const Desktop& desktop = desktops[GetParam()];
  const QPalette before = QApplication::palette();
  QApplication::setPalette(desktop.palette());
  ContrastCheck check;
  // English and German: the longest captions of the catalogue.
  for (int language : {0, 2})
    tavo::walk::walkLanguage(dataDir, check, language, tavo::walk::findExample(dataDir));
  QApplication::setPalette(before);
  EXPECT_GE(check.screens, 60) << "the walk stopped early";
  EXPECT_GE(check.measured, 200) << "few controls measured";
  std::string all;
  for (const std::string& p : check.problems) all += "\n  " + p;
  EXPECT_TRUE(check.problems.empty()) << desktop.name << ", " << check.problems.size() << " problems:" << all;
}

// Range leaves out its end, so 0, 1 and 2 index the three desktops; a new entry needs a higher
// end.
INSTANTIATE_TEST_SUITE_P(Desktops, WindowContrast, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return desktops[p.param].name; });

}  // namespace
