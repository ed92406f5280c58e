// What the search and transfer screens share: the colours of the status label,
// line breaks, the code number as the screens show it, and the waiting notice.
#pragma once

#include "catalogue/message_names.h"
#include "database/brand_table.h"
#include "shell/wizard_state.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class Form1;

namespace tavo::screens {

// Label3: searching, preparing or sending; instructions before a transfer; a
// successful USB transfer; the sound played; errors and dead ends.
inline const QColor orange{255, 128, 0};
inline const QColor magenta{255, 0, 255};
inline const QColor green{0, 128, 0};
inline const QColor blue{0, 0, 255};
inline const QColor red{255, 0, 0};

inline const QString lineBreak = QStringLiteral("\r\n");
inline const QString blankLine = QStringLiteral("\r\n\r\n");

// The last four characters of "0000" and the number: 7 gives 0007.
QString fourDigits(std::int16_t number);

// Label3 in orange: "please wait", a blank line, the second message; shown.
void showWaitNotice(Form1& form, Msg second);

// Label3 with a text in a colour, shown.
void showStatus(Form1& form, const QString& text, const QColor& colour);

// Lets pending window events run; false when the window is closing, so that
// the screen stops where it is.
bool repaint(Form1& form);
bool isClosing(const Form1& form);

// A text of the database's 8-bit code page (names, what the user typed) as the
// window shows it.
QString shownText(const std::string& bytes);

// Label1: "code set", a line break, the code number in four digits; shown.
void showCodeCaption(Form1& form);

}  // namespace tavo::screens
