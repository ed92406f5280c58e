// What a screen reader finds, read through Qt's accessibility interfaces: on
// every screen of the walk (Italian, with the language choice), every text the
// screen shows is in the window's accessible tree, the drawn texts in reading
// order; flags, fields and lists have names; the focused control is found.
#include "tools/screenshots/screen_walk.h"

#include "shell/setup_window.h"
#include "tests/support/control_finder.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Node {
  QAccessibleInterface* iface;
  QString name;
};

// The visible nodes under root, depth first, in the order of their children.
void collect(QAccessibleInterface* root, std::vector<Node>& nodes, int depth = 0) {
  if (!root || depth > 8 || nodes.size() > 5000) return;
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    if (!child || child->state().invisible) continue;
    nodes.push_back({child, child->text(QAccessible::Name)});
    collect(child, nodes, depth + 1);
  }
}

class TreeCheck final : public tavo::walk::ScreenViewer {
 public:
  void screen(SetupWindow& f, const QString& screenName) override {
    if (!only.isEmpty() &&
        !std::any_of(only.begin(), only.end(), [&](const QString& p) { return screenName.startsWith(p); }))
      return;
    ++screens;
    const std::string screen = screenName.toStdString();
    std::vector<Node> nodes;
    collect(QAccessible::queryAccessibleInterface(&f), nodes);
    auto position = [&](const QString& text, QAccessible::Role role) {
      for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].iface->role() == role && nodes[i].name == text) return static_cast<int>(i);
      return -1;
    };

    // The drawn texts, top to bottom, as static texts in that order.
    std::vector<tavo::DrawnText> drawn = f.drawnTexts();
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const auto& a, const auto& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    int last = -1;
    for (const tavo::DrawnText& t : drawn) {
      const int at = position(t.text, QAccessible::StaticText);
      if (at < 0)
        problems.push_back(screen + ": drawn text \"" + t.text.toStdString() + "\" is not in the tree");
      else if (at < last)
        problems.push_back(screen + ": drawn text \"" + t.text.toStdString() + "\" is read out of order");
      last = std::max(last, at);
    }
    tavo::testing::ControlsOf controls(f);
    for (const tavo::PlainLabel* label : {controls.captionLabel(), controls.statusLabel()})
      if (!label->isHidden() && !label->text().isEmpty() &&
          position(tavo::plainLines(label->text()), QAccessible::StaticText) < 0)
        problems.push_back(screen + ": label \"" + label->text().toStdString() + "\" is not in the tree");
    for (const tavo::WrapButton* button :
         {controls.backButton(), controls.nextButton(), controls.helpButton(), controls.anotherButton()})
      if (!button->isHidden() && position(tavo::plainLines(button->text()), QAccessible::Button) < 0)
        problems.push_back(screen + ": button \"" + button->text().toStdString() + "\" is not in the tree");
    if (!controls.anotherButton()->isHidden()) {
      ++anotherShown;
      // Read after the texts above it and before the button column.
      const int another = position(controls.anotherButton()->text(), QAccessible::Button);
      const int help = position(tavo::plainLines(controls.helpButton()->text()), QAccessible::Button);
      if (another < 0 || help < 0 || another > help)
        problems.push_back(screen + ": the button to program another remote is not read before Help");
    }
    for (const Node& n : nodes) {
      const QAccessible::Role role = n.iface->role();
      if ((role == QAccessible::EditableText || role == QAccessible::List || role == QAccessible::Button) &&
          n.name.trimmed().isEmpty())
        problems.push_back(screen + ": a control of role " + std::to_string(role) + " has no name");
    }
    // Where the keys go: the tree's focus child, marked focused, with a name.
    // (A platform bridge is told of each change; offscreen has none to watch.)
    if (QWidget* focus = f.focusWidget(); focus && focus != &f) {
      // In a list, the current entry is the focus child.
      QAccessibleInterface* child = QAccessible::queryAccessibleInterface(&f)->focusChild();
      const bool found =
          child && (child->object() == focus || (child->parent() && child->parent()->object() == focus));
      const QString name = QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name);
      if (!found || !child->state().focused || name.trimmed().isEmpty())
        problems.push_back(screen + ": the focused " + focus->metaObject()->className() +
                           " is not the tree's named focus child");
    }
    if (screenName == QStringLiteral("language-choice"))
      for (QPushButton* flag : controls.flagButtons())
        flags << QAccessible::queryAccessibleInterface(flag)->text(QAccessible::Name);
  }
  void box(QWidget*, tavo::BoxIcon, const QString&, const QString&, const QString&) override {}

  QStringList only;  // the screens whose names start with one of these; empty: all
  int screens = 0;
  int anotherShown = 0;  // screens with the button to program another remote
  QStringList flags;
  std::vector<std::string> problems;
};

TEST(Accessibility, EveryScreenReadsAsItShows) {
  const fs::path dataDir = fs::path(TAVO_SOURCE_DIR) / "data";
  TreeCheck check;
  tavo::walk::walkLanguage(dataDir, check, 0, tavo::walk::findExample(dataDir));
  EXPECT_GE(check.screens, 30) << "the walk stopped early";
  EXPECT_GE(check.anotherShown, 3) << "the final screens";
  std::string all;
  for (const std::string& p : check.problems) all += "\n  " + p;
  EXPECT_TRUE(check.problems.empty()) << check.problems.size() << " problems:" << all;
  EXPECT_EQ(check.flags,
            (QStringList{QStringLiteral("Italiano"), QStringLiteral("English"), QStringLiteral("Deutsch"),
                         QStringLiteral("Français"), QStringLiteral("Español")}));
}

// The screens of a model that is not listed, in the other four languages.
TEST(Accessibility, TrialScreensReadInEveryLanguage) {
  const fs::path dataDir = fs::path(TAVO_SOURCE_DIR) / "data";
  for (int language = 1; language < 5; ++language) {
    TreeCheck check;
    check.only = {QStringLiteral("appliance-kind"), QStringLiteral("trial-"),
                  QStringLiteral("model-list-not-listed")};
    tavo::walk::walkLanguage(dataDir, check, language, tavo::walk::findExample(dataDir));
    EXPECT_GE(check.screens, 12) << "language " << language << ": the walk stopped early";
    std::string all;
    for (const std::string& p : check.problems) all += "\n  " + p;
    EXPECT_TRUE(check.problems.empty()) << "language " << language << ": " << all;
  }
}

}  // namespace
