// Every message of every language laid out in the control where the window shows
// it, with the fonts installed with the tool ("Liberation Sans" for "Arial").
// Places and sizes come in twips, 15 to a pixel.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/message_file.h"
#include "database/data_files.h"
#include "shell/layout.h"

namespace {

constexpr double twips(int t) { return t / 15.0; }

const char* const sansFamily = "Liberation Sans";
const char* const narrowFamily = "Liberation Sans Narrow";

QFont font(const char* family, double points, bool bold) {
  QFont f(QString::fromLatin1(family));
  // Windows turns points into whole pixels at 96 dpi.
  f.setPixelSize(static_cast<int>(points * 96.0 / 72.0 + 0.5));
  f.setBold(bold);
  f.setKerning(false);
  return f;
}

QString toQt(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

struct Language {
  std::string code;
  std::string label;
  tavo::MessageTable table;
};

std::vector<Language> loadLanguages() {
  const auto file = tavo::findDataFile(TAVO_SOURCE_DIR "/data", "message.dat");
  const auto bytes = tavo::readWholeFile(file);
  std::vector<Language> languages;
  if (!bytes) return languages;
  for (const auto& section : tavo::listLanguages(*bytes)) {
    languages.push_back({section.code, section.label, tavo::readMessages(*bytes, section.offset)});
  }
  return languages;
}

// The room a text has.
struct Room {
  double width;   // pixels
  double height;  // pixels; 0 = as many lines as maxLines allows
  int maxLines;   // 0 = no limit but the height
  QFont font;
};

namespace layout = tavo::layout;

// "Arial" as installed here, in the size and weight of the window's font.
QFont sansFont(const layout::Font& f) { return font(sansFamily, f.points, f.bold); }

// Buttons: the caption wraps inside the 3D border and a small margin, two lines at most.
Room button() {
  return {twips(layout::nextButton.width - 2 * layout::buttonCaptionMarginX), 0, 2,
          sansFont(layout::buttonFont)};
}
// captionLabel and statusLabel: centred, wrapped.
Room label(int widthTwips = layout::statusLabel.width) {
  return {twips(widthTwips), twips(layout::statusLabel.height), 0, sansFont(layout::labelFont)};
}
// The button to program another remote: one line across the text area.
Room anotherButton() {
  return {twips(layout::anotherButton.width - 2 * layout::buttonCaptionMarginX), 0, 1,
          sansFont(layout::buttonFont)};
}
// A label with a field right under its first line.
Room labelOneLine() { return {twips(layout::captionLabel.width), 0, 1, sansFont(layout::labelFont)}; }

std::string px(double v) { return std::to_string(static_cast<int>(std::ceil(v))) + " px"; }

std::string fitProblem(const QString& text, const Room& room) {
  const QFontMetricsF metrics(room.font);
  const QRectF box =
      metrics.boundingRect(QRectF(0, 0, room.width, 100000), Qt::TextWordWrap | Qt::AlignHCenter, text);
  const int lines = static_cast<int>(box.height() / metrics.lineSpacing() + 0.5);
  if (box.width() > room.width + 0.01) {
    return "a word is wider than " + px(room.width);
  }
  if (room.maxLines > 0 && lines > room.maxLines) {
    return std::to_string(lines) + " lines, room for " + std::to_string(room.maxLines);
  }
  if (room.height > 0 && box.height() > room.height) {
    return px(box.height()) + " high, room for " + px(room.height);
  }
  return {};
}

// How far a line drawn at x may reach: to the end of the text area, left of the
// button column, whatever its height.
double drawnLineRoom(int x) { return twips(layout::textAreaRight) - twips(x); }

std::string lineProblem(const QString& text, const QFont& f, double room) {
  const double width = QFontMetricsF(f).horizontalAdvance(text);
  if (width <= room) return {};
  return px(width) + " wide, room for " + px(room);
}

std::string drawnLineProblem(const QString& text, int x, double points, bool bold) {
  const QFont f = font(sansFamily, points, bold);
  return lineProblem(text, f, drawnLineRoom(x));
}

// A text as a screen composes it: message numbers and literal pieces in order.
struct Piece {
  Piece(int n) : number(n) {}                 // a message number
  Piece(const char* text) : literal(text) {}  // a literal piece
  int number = -1;
  const char* literal = "";
};
using Pieces = std::vector<Piece>;

const char* const line = "\r\n";
const char* const blankLine = "\r\n\r\n";

std::string compose(const Pieces& pieces, const tavo::MessageTable& m) {
  std::string text;
  for (const Piece& p : pieces) text += p.number >= 0 ? m.message(p.number) : std::string(p.literal);
  return text;
}

struct BoxCase {
  const char* where;
  Room (*room)();
  Pieces text;
};

// A button of the text area: one line inside its border.
Room textAreaButton(const layout::Rect& place) {
  return {twips(place.width - 2 * layout::buttonCaptionMarginX), 0, 1, sansFont(layout::buttonFont)};
}
Room notListedButton() { return textAreaButton(layout::notListedButton); }
Room answerButton() { return textAreaButton(layout::yesButton); }
// captionLabel over the list of kinds: two lines.
Room kindQuestion() { return {twips(layout::captionLabel.width), 0, 2, sansFont(layout::labelFont)}; }

constexpr int msg(tavo::Msg m) { return static_cast<int>(m); }

Room label3Narrow() { return label(layout::statusLabelNarrowWidth); }  // beside a keypad picture
Room labelFull() { return label(); }
Room volumeAdvice() { return label(layout::volumeAdviceWidth); }  // the volume test beside the keys
Room volumeTestButton() { return textAreaButton(layout::testVolumeBeforeTransfer); }

// A long category name and model name stand in for the database's.
const BoxCase boxCases[] = {
    {"Help caption", button, {2}},
    {"Next caption", button, {3}},
    {"Back caption", button, {4}},
    {"Exit caption", button, {6}},
    {"Retry caption", button, {7}},
    {"Transfer caption", button, {14}},
    {"Help caption with the help box open", button, {6, "  ", 2}},
    {"program another remote", anotherButton, {112}},
    {"brand prompt above the brand field", labelOneLine, {8}},
    {"model prompt above the model field", labelOneLine, {9}},
    {"captionLabel: all brands and a typed model", labelFull, {41, line, "MMMMMMMMMMMMMMMMMM"}},
    {"captionLabel: model details, appliance",
     labelFull,
     {"BRAND NAME", line, 10, "SATELLITE RECEIVER", line, "MODEL NAME 1234"}},
    {"captionLabel: model details, original remote",
     labelFull,
     {"BRAND NAME", line, 11, "SATELLITE RECEIVER", line, "MODEL NAME 1234"}},
    {"captionLabel: transfer", labelFull, {13, line, "0123", line, 67}},
    {"captionLabel: service transfer with a timer",
     labelFull,
     {13, line, "0123", line, "TIMER = 254", line, 67}},
    {"statusLabel: model search", labelFull, {37, blankLine, 38}},
    {"statusLabel: transfer running", labelFull, {37, blankLine, 33}},
    {"statusLabel: no brand found", labelFull, {39, blankLine, 40}},
    {"statusLabel: no model found", labelFull, {39, blankLine, 52}},
    {"statusLabel: cannot be programmed", labelFull, {16, line, 61}},
    {"statusLabel: wrong interface", labelFull, {15, blankLine, 62}},
    {"statusLabel: success with notice", labelFull, {56, line, 61}},
    {"statusLabel: failure", labelFull, {15, line, 55, blankLine, 61}},
    {"statusLabel: sound played", labelFull, {99, line, 61}},
    {"statusLabel: USB instructions", label3Narrow, {74, line, 75, line, 61}},
    {"statusLabel: sound instructions", label3Narrow, {85, line, 86, line, 61}},
    {"volume test under the sound instructions", volumeTestButton, {msg(tavo::Msg::testVolumeButton)}},
    {"statusLabel: volume test listening beside the keys", volumeAdvice, {msg(tavo::Msg::checkingSound)}},
    {"statusLabel: volume right beside the keys", volumeAdvice, {msg(tavo::Msg::volumeRight)}},
    {"statusLabel: volume too high beside the keys", volumeAdvice, {msg(tavo::Msg::volumeTooHigh)}},
    {"statusLabel: tone not heard beside the keys", volumeAdvice, {msg(tavo::Msg::heardNothing), line, 61}},
    {"statusLabel: no microphone beside the keys", volumeAdvice, {msg(tavo::Msg::noMicrophone), line, 61}},
    {"model not listed button", notListedButton, {msg(tavo::Msg::modelNotListed)}},
    {"Yes", answerButton, {msg(tavo::Msg::yes)}},
    {"No", answerButton, {msg(tavo::Msg::no)}},
    {"captionLabel: kind of appliance", kindQuestion, {msg(tavo::Msg::applianceKindQuestion)}},
    {"statusLabel: the question after a USB trial",
     labelFull,
     {msg(tavo::Msg::transferDone), blankLine, msg(tavo::Msg::applianceAnswers)}},
    {"statusLabel: the question after a sound trial",
     labelFull,
     {msg(tavo::Msg::soundPlayed), blankLine, msg(tavo::Msg::applianceAnswers)}},
    {"statusLabel: no code set worked", labelFull, {msg(tavo::Msg::noCodeSetWorked), line, 61}},
    {"statusLabel: the brand has no code set", labelFull, {msg(tavo::Msg::brandHasNoCodeSets), line, 61}},
};

// Lines drawn on the window; bold only on the model details. The database date
// has a test of its own.
struct LineCase {
  std::string where;
  layout::DrawnLine line;
  bool bold;
};

std::vector<LineCase> lineCases() {
  std::vector<LineCase> cases;
  auto add = [&](const char* where, const layout::DrawnLine& drawn, bool bold) {
    cases.push_back(
        {std::string(where) + " " + std::to_string(static_cast<int>(drawn.message)), drawn, bold});
  };
  for (const layout::DrawnLine& drawn : layout::welcomeLines)
    if (drawn.message != tavo::Msg::databaseDate) add("welcome line", drawn, false);
  add("details heading", layout::detailsHeadings[1], true);
  add("service line", layout::timerPrompt, false);
  return cases;
}

layout::DrawnLine welcomeLine(tavo::Msg message) {
  for (const layout::DrawnLine& drawn : layout::welcomeLines)
    if (drawn.message == message) return drawn;
  return {};
}

class CatalogueFit : public ::testing::Test {
 protected:
  void SetUp() override {
    const QStringList families = QFontDatabase::families();
    if (!families.contains(QString::fromLatin1(sansFamily))) {
      GTEST_SKIP() << "the Liberation fonts are not installed";
    }
    languages = loadLanguages();
    ASSERT_FALSE(languages.empty()) << "data/message.dat";
  }
  std::vector<Language> languages;
};

TEST_F(CatalogueFit, TextsFitTheirControls) {
  for (const auto& language : languages) {
    for (const auto& c : boxCases) {
      const std::string text = compose(c.text, language.table);
      EXPECT_EQ(fitProblem(toQt(text), c.room()), "") << language.code << ", " << c.where << ": " << text;
    }
  }
}

// The texts with values in them, with long values: a code set tried in
// captionLabel, one skipped in statusLabel under it, and the one that worked.
TEST_F(CatalogueFit, TrialTextsWithTheirValues) {
  for (const auto& language : languages) {
    auto m = [&](tavo::Msg which) { return toQt(language.table.message(msg(which))); };
    const QString many = m(tavo::Msg::trialCodeSetOfMany)
                             .arg(QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("4095"),
                                  QStringLiteral("SATELLITE RECEIVER"), QStringLiteral("999"),
                                  QStringLiteral("MODEL NAME 123456"));
    const QString one = m(tavo::Msg::trialCodeSetOfOne)
                            .arg(QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("4095"),
                                 QStringLiteral("SATELLITE RECEIVER"), QStringLiteral("MODEL NAME 123456"));
    const QString skipped = m(tavo::Msg::codeSetSkipped).arg(QStringLiteral("4095"));
    for (const QString& caption : {many, one}) {  // captionLabel
      EXPECT_FALSE(caption.contains(QLatin1Char('%'))) << language.code << ": " << caption.toStdString();
      EXPECT_EQ(fitProblem(caption, labelFull()), "") << language.code << ": " << caption.toStdString();
    }
    // statusLabel under it
    const QString status = m(tavo::Msg::pressNextToPrepare) + QStringLiteral("\n\n") + skipped;
    EXPECT_EQ(fitProblem(status, labelFull()), "") << language.code << ": " << status.toStdString();
    const QString works = m(tavo::Msg::codeSetWorks).arg(QStringLiteral("4095"));
    EXPECT_FALSE(works.contains(QLatin1Char('%'))) << language.code;
    EXPECT_EQ(fitProblem(works, labelFull()), "") << language.code << ": " << works.toStdString();
  }
}

// The volume too low with a two-digit value (a 16-bit microphone hears nothing
// below -96 dB): beside the keys on the screen ready to transfer by sound, and
// across the screen after the sound.
TEST_F(CatalogueFit, VolumeTooLowWithItsValue) {
  for (const auto& language : languages) {
    const QString low = toQt(language.table.message(msg(tavo::Msg::volumeTooLow))).arg(QStringLiteral("99"));
    EXPECT_FALSE(low.contains(QLatin1Char('%'))) << language.code;
    for (const Room& room : {volumeAdvice(), labelFull()})
      EXPECT_EQ(fitProblem(low, room), "") << language.code << ": " << low.toStdString();
  }
}

TEST_F(CatalogueFit, DrawnLinesStayInTheTextArea) {
  for (const auto& language : languages) {
    for (const auto& c : lineCases()) {
      const std::string& text = language.table.message(c.line.message);
      EXPECT_EQ(drawnLineProblem(toQt(text), c.line.x, c.line.size, c.bold), "")
          << language.code << ", " << c.where << ": " << text;
    }
  }
}

TEST_F(CatalogueFit, DatabaseDateFitsAfterItsText) {
  // The longest date of each language, in its own words and order.
  const char* const longestDates[] = {"30 September 2026", "30 settembre 2026", "30 septembre 2026",
                                      "30 de septiembre de 2026", "30. September 2026"};
  for (const auto& language : languages) {
    for (const char* date : longestDates) {
      const layout::DrawnLine drawn = welcomeLine(tavo::Msg::databaseDate);
      const std::string text = language.table.message(drawn.message) + date;
      EXPECT_EQ(drawnLineProblem(toQt(text), drawn.x, drawn.size, false), "")
          << language.code << ": " << text;
    }
  }
}

TEST_F(CatalogueFit, CodeSetHeadingEndsBeforeTheNextColumn) {
  // The code-set heading and the appliance heading share a line.
  const auto& [code, appliance] = layout::detailsHeadings;
  const QFont f = font(sansFamily, code.size, true);
  for (const auto& language : languages) {
    const std::string& text = language.table.message(code.message);
    EXPECT_EQ(lineProblem(toQt(text), f, twips(appliance.x - code.x) - 4), "")
        << language.code << ": " << text;
  }
}

TEST_F(CatalogueFit, FlagLabelsStayLeftOfTheirFlags) {
  // Bold, in "Arial Narrow" when installed, else "Arial".
  for (const char* family : {sansFamily, narrowFamily}) {
    if (!QFontDatabase::families().contains(QString::fromLatin1(family))) continue;
    const QFontMetricsF metrics(font(family, layout::flagLabelSize, true));
    for (const auto& language : languages) {
      const QString label = toQt(language.label);
      EXPECT_LE(metrics.tightBoundingRect(label).right(), twips(layout::flagLeft - layout::flagLabelLeft))
          << family << ", " << language.code << ": \"" << language.label << "\"";
    }
  }
}

}  // namespace
