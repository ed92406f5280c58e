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

#include "database/data_files.h"
#include "catalogue/message_file.h"

namespace {

constexpr double twips(int t) { return t / 15.0; }

const char* const sansFamily = "Liberation Sans";
const char* const narrowFamily = "Liberation Sans Narrow";

QFont font(const char* family, int points, bool bold) {
  QFont f(QString::fromLatin1(family));
  // Windows turns points into whole pixels at 96 dpi.
  f.setPixelSize(static_cast<int>(points * 96.0 / 72.0 + 0.5));
  f.setBold(bold);
  f.setKerning(false);
  return f;
}

QString toQt(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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
  double width;     // pixels
  double height;    // pixels; 0 = as many lines as maxLines allows
  int maxLines;     // 0 = no limit but the height
  QFont font;
};

// Buttons: 1440 x 690 twips, "Arial" 9 pt bold; the caption wraps inside the 3D
// border and a small margin, two lines at most.
Room button() { return {twips(1440) - 8, 0, 2, font(sansFamily, 9, true)}; }
// Label1 and Label3: 4500 x 1500 twips, "Arial" 12 pt bold, centred, wrapped.
Room label(int widthTwips = 4500) { return {twips(widthTwips), twips(1500), 0, font(sansFamily, 12, true)}; }
// A label with a field right under its first line.
Room labelOneLine() { return {twips(4500), 0, 1, font(sansFamily, 12, true)}; }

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

// The window's buttons, left, top, width, height in twips.
struct Rect {
  int left, top, width, height;
};
constexpr Rect backButton{5520, 480, 1440, 690};
constexpr Rect helpButton{5520, 1680, 1440, 690};
constexpr Rect nextButton{5520, 2880, 1440, 690};
constexpr int clientWidth = 7410;

// How far a line drawn at x, y may reach: to the buttons where its height meets
// one of them, otherwise to the window's right edge (less a pixel).
double drawnLineRoom(int x, int y, const QFont& f) {
  const QFontMetricsF metrics(f);
  const double top = twips(y);
  const double bottom = top + metrics.height();
  double right = twips(clientWidth) - 1;
  for (const Rect& b : {backButton, helpButton, nextButton}) {
    if (bottom > twips(b.top) && top < twips(b.top + b.height)) right = std::min(right, twips(b.left));
  }
  return right - twips(x);
}

std::string lineProblem(const QString& text, const QFont& f, double room) {
  const double width = QFontMetricsF(f).horizontalAdvance(text);
  if (width <= room) return {};
  return px(width) + " wide, room for " + px(room);
}

std::string drawnLineProblem(const QString& text, int x, int y, int points, bool bold) {
  const QFont f = font(sansFamily, points, bold);
  return lineProblem(text, f, drawnLineRoom(x, y, f));
}

// A text as a screen composes it: message numbers and literal pieces in order.
struct Piece {
  Piece(int n) : number(n) {}                    // a message number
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

Room label3Narrow() { return label(3210); }  // beside a keypad picture
Room labelFull() { return label(); }

// A long category name and model name stand in for the database's.
const BoxCase boxCases[] = {
    {"Help caption", button, {2}},
    {"Next caption", button, {3}},
    {"Back caption", button, {4}},
    {"Exit caption", button, {6}},
    {"Retry caption", button, {7}},
    {"Transfer caption", button, {14}},
    {"Help caption with the help box open", button, {6, "  ", 2}},
    {"brand prompt above the brand field", labelOneLine, {8}},
    {"model prompt above the model field", labelOneLine, {9}},
    {"Label1: all brands and a typed model", labelFull, {41, line, "MMMMMMMMMMMMMMMMMM"}},
    {"Label1: model details, appliance", labelFull,
     {"BRAND NAME", line, 10, "SATELLITE RECEIVER", line, "MODEL NAME 1234"}},
    {"Label1: model details, original remote", labelFull,
     {"BRAND NAME", line, 11, "SATELLITE RECEIVER", line, "MODEL NAME 1234"}},
    {"Label1: transfer", labelFull, {13, line, "0123", line, 67}},
    {"Label3: model search", labelFull, {37, blankLine, 38}},
    {"Label3: transfer running", labelFull, {37, blankLine, 33}},
    {"Label3: no brand found", labelFull, {39, blankLine, 40}},
    {"Label3: no model found", labelFull, {39, blankLine, 52}},
    {"Label3: cannot be programmed", labelFull, {16, line, 61}},
    {"Label3: wrong interface", labelFull, {15, blankLine, 62}},
    {"Label3: success with notice", labelFull, {56, line, 61}},
    {"Label3: failure", labelFull, {15, line, 55, blankLine, 61}},
    {"Label3: sound played", labelFull, {99, line, 61}},
    {"Label3: USB instructions", label3Narrow, {74, line, 75, line, 61}},
    {"Label3: sound instructions", label3Narrow, {85, line, 86, line, 61}},
};

struct LineCase {
  const char* where;
  int message;
  int x, y, points;
  bool bold;
};

// Lines drawn on the window; bold only on the model details.
constexpr LineCase lineCases[] = {
    {"welcome line 17", 17, 500, 1200, 10, false},   {"welcome line 18", 18, 500, 1440, 10, false},
    {"welcome line 100", 100, 500, 1680, 10, false}, {"welcome line 19", 19, 500, 1920, 10, false},
    {"welcome line 20", 20, 500, 2280, 10, false},   {"welcome line 21", 21, 1590, 2550, 14, false},
    {"welcome line 23", 23, 500, 3360, 10, false},   {"details heading 12", 12, 3000, 2400, 12, true},
    {"service line 106", 106, 600, 930, 10, false},
};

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

TEST_F(CatalogueFit, DrawnLinesStayClearOfTheButtons) {
  for (const auto& language : languages) {
    for (const auto& c : lineCases) {
      const std::string& text = language.table.message(c.message);
      EXPECT_EQ(drawnLineProblem(toQt(text), c.x, c.y, c.points, c.bold), "")
          << language.code << ", " << c.where << ": " << text;
    }
  }
}

TEST_F(CatalogueFit, DatabaseDateFitsAfterItsText) {
  // The month is named in the computer's language, whichever was chosen here.
  const char* const longestDates[] = {"30 September 2004", "30 settembre 2004", "30 septembre 2004",
                                      "30 septiembre 2004", "30 Dezember 2004"};
  for (const auto& language : languages) {
    for (const char* date : longestDates) {
      const std::string text = language.table.message(22) + date;
      EXPECT_EQ(drawnLineProblem(toQt(text), 500, 2910, 10, false), "") << language.code << ": " << text;
    }
  }
}

TEST_F(CatalogueFit, CodeSetHeadingEndsBeforeTheNextColumn) {
  // Message 13 is drawn at x 1800 twips, message 12 at x 3000 on the same line.
  const QFont f = font(sansFamily, 12, true);
  for (const auto& language : languages) {
    const std::string& text = language.table.message(13);
    EXPECT_EQ(lineProblem(toQt(text), f, twips(3000 - 1800) - 4), "") << language.code << ": " << text;
  }
}

TEST_F(CatalogueFit, FlagLabelsStayLeftOfTheirFlags) {
  // Printed at x 5600 twips, 14 pt bold, in "Arial Narrow" when installed, else
  // "Arial"; the flag button begins at x 6200.
  for (const char* family : {sansFamily, narrowFamily}) {
    if (!QFontDatabase::families().contains(QString::fromLatin1(family))) continue;
    const QFontMetricsF metrics(font(family, 14, true));
    for (const auto& language : languages) {
      const QString label = toQt(language.label);
      EXPECT_LE(metrics.tightBoundingRect(label).right(), twips(6200 - 5600))
          << family << ", " << language.code << ": \"" << language.label << "\"";
    }
  }
}

}  // namespace
