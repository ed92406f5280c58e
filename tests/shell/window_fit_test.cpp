// Every screen of the screenshot walk, in every language of data/message.dat,
// measured on the real window: the controls' geometry, the texts they show and
// the drawn texts, with the fonts of this machine.
#include "tools/screenshots/screen_walk.h"

#include "catalogue/message_file.h"
#include "database/data_files.h"
#include "shell/layout.h"
#include "shell/setup_window.h"
#include "tests/support/control_finder.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tavo::pixels;

// Built on the source folder that the build passes in, so that the test reads the data of the
// source tree and not an installed copy.
const fs::path dataDir = fs::path(TAVO_SOURCE_DIR) / "data";

// Something the user sees, where it shows: a drawn text or a label by the room
// its text takes, a radio button by the room it asks for, any other control by
// its place.
struct Shape {
  std::string what;
  // In the window's coordinates for every kind of shape; the checks compare rectangles directly
  // and would go wrong on one relative to a control.
  QRect rect;
  const QWidget* control = nullptr;
};

// A text as the messages show it: on one line, with | for each line break, and cut after 40
// characters. A text of 41 characters ends in "...", one of 40 is shown whole.
std::string quoted(const QString& text) {
  QString shown = text.left(40);
  shown.replace(QLatin1Char('\n'), QLatin1Char('|'));
  return '"' + shown.toStdString() + (text.size() > 40 ? "...\"" : "\"");
}

// A control by its object name (its member's name), else by its class.
std::string controlName(const QWidget* w) {
  return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
}

// The places where the wrapping of paragraph at width would start a new line.
std::vector<int> lineStarts(const QString& paragraph, const QFont& font, int width) {
  // A layout takes one paragraph, so callers split the text at its line breaks first.
  QTextLayout layout(paragraph, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  std::vector<int> starts;
  layout.beginLayout();
  // The width decides how much text a line takes, and the next line starts where that ends;
  // createLine gives an invalid line once the text is used up.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // The first line starts at 0, which is no break.
    if (line.textStart() > 0) starts.push_back(line.textStart());
  }
  layout.endLayout();
  return starts;
}

// Pieces of a paragraph that must stay on one line: two keys named together
// ("VOL+ e VOL-", "P+ and P-"), a quoted name, and a button's caption with the
// word before it ("premete Avanti", "appuyez sur Transférer"), which read as one
// instruction.
std::vector<std::pair<int, int>> keptTogether(const QString& paragraph, const QStringList& captions) {
  // A no-break space counts as a space too, so a pair already joined by one is still recognised;
  // the wrapping does not break there.
  static const QString space = QStringLiteral("[ \\x{00A0}]+");
  QStringList patterns = {
      QStringLiteral("[A-Z]+[+-]") + space + QStringLiteral("\\p{L}+") + space + QStringLiteral("[A-Z]+[+-]"),
      QStringLiteral("\"[^\"]+\""), QStringLiteral("«[^»]+»"), QStringLiteral("„[^“]+“"),
      QStringLiteral("“[^”]+”")};
  // An empty caption would match after any word followed by a space. The caption is escaped so
  // that its punctuation is taken literally, and the lookahead keeps it from matching the
  // beginning of a longer word.
  for (const QString& caption : captions)
    if (!caption.isEmpty())
      patterns << QStringLiteral("\\S+") + space + QRegularExpression::escape(caption) +
                      QStringLiteral("(?!\\p{L})");
  // Each span is half open, from its first character to one past its last, counted like the line
  // starts. Patterns may overlap, so one bad break can be reported more than once.
  std::vector<std::pair<int, int>> spans;
  for (const QString& pattern : patterns) {
    auto matches = QRegularExpression(pattern).globalMatch(paragraph);
    while (matches.hasNext()) {
      const auto m = matches.next();
      spans.emplace_back(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedEnd()));
    }
  }
  return spans;
}

// Takes each screen as the walk shows it and notes what does not fit. It collects problems instead
// of asserting, so that one run tells about every screen of a language.
class FitCheck final : public tavo::walk::ScreenViewer {
 public:
  void screen(SetupWindow& f, const QString& name) override {
    screen_ = name.toStdString();
    ++screens;
    // The captions depend on the window's language and must be there before collect, which already
    // checks line breaks against them.
    captions_.clear();
    for (tavo::Msg m : {tavo::Msg::help, tavo::Msg::next, tavo::Msg::back, tavo::Msg::exit, tavo::Msg::retry,
                        tavo::Msg::transfer})
      captions_ << f.message(m);
    tavo::testing::ControlsOf controls(f);
    const std::vector<Shape> shapes = collect(f, controls);
    checkOverlaps(shapes);
    checkButtonColumn(controls, shapes);
    checkHelpBox(controls, shapes);
  }
  // Message boxes are passed over: only the window itself is measured.
  void box(QWidget*, tavo::BoxIcon, const QString&, const QString&, const QString&) override {}

  // Lets a test tell a walk without problems from one that ended early.
  int screens = 0;
  std::vector<std::string> problems;

 private:
  void problem(const std::string& text) { problems.push_back(screen_ + ": " + text); }

  // Gathers the shapes that the later checks compare, and on the way checks each control against
  // its own room, while its type is still known.
  std::vector<Shape> collect(SetupWindow& f, tavo::testing::ControlFinder& controls) {
    std::vector<Shape> shapes;
    for (const tavo::DrawnText& t : f.drawnTexts())
      shapes.push_back({"drawn " + quoted(t.text), tavo::drawnTextRect(t)});
    // Only direct children have a geometry in the window's coordinates; the inner parts of a list
    // or an entry are relative to their parent.
    for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // The help box lies over the texts on purpose and would overlap them all, so checkHelpBox
      // looks at it alone.
      if (w->isHidden() || w == controls.helpBox()) continue;
      if (auto* label = qobject_cast<tavo::PlainLabel*>(w)) {
        if (label->text().isEmpty()) continue;
        const QRect text = labelText(*label);
        shapes.push_back({"label " + quoted(label->text()), text, label});
        // The shape holds only the text's rectangle, so the loop at the end would miss a label
        // that sticks out while its text does not.
        if (!f.rect().contains(label->geometry()))
          problem("label " + quoted(label->text()) + " reaches past the window");
        // The text is already wrapped here, so too great a width means a single word that is wider
        // than the label.
        if (text.height() > label->height() || text.width() > label->width())
          problem("label " + quoted(label->text()) + " needs " + std::to_string(text.width()) + "x" +
                  std::to_string(text.height()) + " px, has " + std::to_string(label->width()) + "x" +
                  std::to_string(label->height()));
        checkBreaks("label", tavo::plainLines(label->text()), label->font(), label->contentsRect().width());
      } else if (auto* button = qobject_cast<tavo::WrapButton*>(w)) {
        shapes.push_back({"button " + quoted(button->text()), button->geometry()});
        const int x = pixels(tavo::layout::buttonCaptionMarginX);
        const int y = pixels(tavo::layout::buttonCaptionMarginY);
        // The margin comes off both sides: with a margin of 4, a button 100 wide leaves 92 for its
        // caption.
        const QRect area = button->rect().adjusted(x, y, -x, -y);
        // The caption is centred in the area, so one that is too large sticks out of it and the
        // contains test catches both directions.
        const QRect needed =
            QFontMetrics(button->font())
                .boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, tavo::plainLines(button->text()));
        if (!area.contains(needed))
          problem("button " + quoted(button->text()) + " needs " + std::to_string(needed.width()) + "x" +
                  std::to_string(needed.height()) + " px inside its border");
        checkBreaks("button", tavo::plainLines(button->text()), button->font(), area.width());
      } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        // The place is the option's own but the size is what it asks for, so that a caption too
        // long for it also shows up as an overlap.
        const QRect needed(radio->pos(), radio->sizeHint());
        shapes.push_back({"option " + quoted(radio->text()), needed});
        if (needed.width() > radio->width())
          problem("option " + quoted(radio->text()) + " needs " + std::to_string(needed.width()) +
                  " px, has " + std::to_string(radio->width()));
      } else {
        shapes.push_back({controlName(w), w->geometry(), w});
      }
    }
    for (const Shape& s : shapes)
      if (!f.rect().contains(s.rect)) problem(s.what + " reaches past the window");
    return shapes;
  }

  // The room a label's text takes, in the window's coordinates. Only the width limits it: the
  // height of 100000 leaves space for as many lines as the wrapping needs. A text 60 wide in a
  // label 100 wide at x 10 covers 30 to 90.
  static QRect labelText(const tavo::PlainLabel& label) {
    const QRect room = label.contentsRect();
    const QRect text =
        QFontMetrics(label.font())
            .boundingRect(QRect(room.left(), room.top(), room.width(), 100000),
                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, tavo::plainLines(label.text()));
    return text.translated(label.pos());
  }

  void checkBreaks(const std::string& where, const QString& text, const QFont& font, int width) {
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
      const auto spans = keptTogether(paragraph, captions_);
      // A break at either end of a span is fine, one inside is not: "premete Avanti" at the start
      // of a paragraph is the span 0 to 14, so a line starting at 8 is reported and one starting
      // at 14 is not.
      for (int start : lineStarts(paragraph, font, width))
        for (const auto& [from, to] : spans)
          if (start > from && start < to)
            problem(where + " breaks the line inside " + quoted(paragraph.mid(from, to - from)) + " in " +
                    quoted(paragraph));
    }
  }

  // Texts may not touch a control beside them; above and below, the line's own
  // spacing keeps them apart.
  void checkOverlaps(const std::vector<Shape>& shapes) {
    for (std::size_t i = 0; i < shapes.size(); ++i)
      for (std::size_t j = i + 1; j < shapes.size(); ++j)
        if (shapes[i].rect.adjusted(-2, 0, 2, 0).intersects(shapes[j].rect))
          problem(shapes[i].what + " overlaps " + shapes[j].what);
  }

  void checkButtonColumn(tavo::testing::ControlFinder& controls, const std::vector<Shape>& shapes) {
    // Without these three buttons there is no column, and texts may use the full width.
    if (controls.backButton()->isHidden() && controls.nextButton()->isHidden() &&
        controls.helpButton()->isHidden())
      return;
    const int textAreaRight = pixels(tavo::layout::textAreaRight);
    // Shapes that start inside the column belong there. QRect's right is the last pixel covered:
    // with the limit at 400, a shape at 10 may be 390 wide (right 399), while 391 is reported as
    // 401 px.
    for (const Shape& s : shapes)
      if (s.rect.left() < textAreaRight && s.rect.right() >= textAreaRight)
        problem(s.what + " reaches into the button column (" + std::to_string(s.rect.right() + 1) +
                " px, room to " + std::to_string(textAreaRight) + ")");
  }

  // The help box hides the whole text area; only the button column stays.
  void checkHelpBox(tavo::testing::ControlFinder& controls, const std::vector<Shape>& shapes) {
    const tavo::HelpBox* helpBox = controls.helpBox();
    if (helpBox->isHidden()) return;
    const QRect box = helpBox->geometry();
    for (const Shape& s : shapes)
      if (s.rect.left() < pixels(tavo::layout::textAreaRight) && !box.contains(s.rect))
        problem("the help box leaves " + s.what + " visible");
    // The text wraps inside the viewport, less the document's margin on both sides.
    const int width =
        helpBox->viewport()->width() - 2 * static_cast<int>(helpBox->document()->documentMargin());
    checkBreaks("help box", tavo::plainLines(helpBox->text()), helpBox->font(), width);
  }

  std::string screen_;
  QStringList captions_;
};

// The position of a code is the language number the tests are run with. An unreadable file gives
// an empty list.
std::vector<std::string> languageCodes() {
  std::vector<std::string> codes;
  if (const auto bytes = tavo::readWholeFile(tavo::findDataFile(dataDir, "message.dat")))
    for (const auto& section : tavo::listLanguages(*bytes)) codes.push_back(section.code);
  return codes;
}

class WindowFit : public ::testing::TestWithParam<int> {};

TEST_P(WindowFit, EveryScreenKeepsItsTextsInPlace) {
  const auto codes = languageCodes();
  // Must come before codes is indexed below; it also fails when the file could not be read, as 0
  // is not less than 0.
  ASSERT_LT(GetParam(), static_cast<int>(codes.size())) << "data/message.dat";
  FitCheck check;
  tavo::walk::walkLanguage(dataDir, check, GetParam(), tavo::walk::findExample(dataDir));
  EXPECT_GE(check.screens, 30) << "the walk stopped early";
  std::string all;
  for (const std::string& p : check.problems) all += "\n  " + p;
  EXPECT_TRUE(check.problems.empty())
      << codes[static_cast<std::size_t>(GetParam())] << ", " << check.problems.size() << " problems:" << all;
}

// The window sets the font of each control itself: a desktop with large fonts
// changes nothing on it.
TEST(WindowFitLargeDesktopFont, EveryScreenKeepsItsTextsInPlace) {
  // The application's font is shared by the whole process, so it is put back for the tests that
  // follow.
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPointSize(24);
  QApplication::setFont(large);
  FitCheck check;
  tavo::walk::walkLanguage(dataDir, check, 2, tavo::walk::findExample(dataDir));  // German: the longest texts
  QApplication::setFont(before);
  EXPECT_GE(check.screens, 30) << "the walk stopped early";
  std::string all;
  for (const std::string& p : check.problems) all += "\n  " + p;
  EXPECT_TRUE(check.problems.empty()) << check.problems.size() << " problems:" << all;
}

// Names each test after its language. It runs while the tests are being registered, so a missing
// language gets a substitute name here and fails later in the test itself.
std::string languageName(const ::testing::TestParamInfo<int>& param) {
  const auto codes = languageCodes();
  const auto index = static_cast<std::size_t>(param.param);
  return index < codes.size() ? codes[index] : "language" + std::to_string(index);
}

// The range excludes its end: languages 0 to 4. A further language in message.dat is not walked
// until the range grows.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, WindowFit, ::testing::Range(0, 5), languageName);

}  // namespace
