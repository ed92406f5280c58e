// What the search and transfer screens share: the colours of the status label,
// line breaks, the code number as the screens show it, and the waiting notice.
#pragma once

#include "builder/code_source.h"
#include "catalogue/message_names.h"
#include "database/brand_choice.h"
#include "shell/step_table.h"
#include "shell/wizard_state.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SetupWindow;

namespace tavo::screens {

// statusLabel: searching, preparing or sending; instructions before a transfer; a
// successful USB transfer; the sound played; errors and dead ends. Each reads at
// 4.5 : 1 or more on the label's grey (208, 208, 208).
inline const QColor orange{136, 68, 0};
inline const QColor magenta{150, 0, 150};
inline const QColor green{0, 100, 0};
inline const QColor blue{0, 0, 255};
inline const QColor red{175, 0, 0};

inline const QString lineBreak = QStringLiteral("\r\n");
inline const QString blankLine = QStringLiteral("\r\n\r\n");

// The code number in four digits as the screens show it: 0007, 4000 for a code file, 0000 for none.
QString shownCodeNumber(const std::optional<CodeSource>& source);

// While the screen works: Back and Help hidden, and statusLabel in orange with
// "please wait", a blank line and the second message.
void showWaitNotice(SetupWindow& window, Msg second);

// The message and, on a line of its own, "press Help for details".
QString withHelpHint(const SetupWindow& window, Msg first);

// statusLabel with a text in a colour, shown.
void showStatus(SetupWindow& window, const QString& text, const QColor& colour);

// Lets pending window events run; false when the window is closing, so that
// the screen stops where it is.
bool letEventsRun(SetupWindow& window);
bool isClosing(const SetupWindow& window);

// A text of the database's 8-bit code page (names, what the user typed) as the
// window shows it.
QString shownText(const std::string& bytes);

// A name that a wrap must not split: its spaces as no-break spaces.
QString unbroken(QString name);

// "TIMER = " and the value, as the caption and the service screen show it.
QString timerText(int value);

// captionLabel: "code set", a line break, the code number in four digits or the
// code file's name, and the timer on a line of its own when there is one; shown.
void showCodeCaption(SetupWindow& window);

// After a transfer: trialTransferred when it reached the remote while a code
// set is tried, else none.
StepEvent afterTransfer(const SetupWindow& window, bool reached);

// The brand chosen when it is one brand; null for none or every brand.
const OneBrand* chosenOneBrand(const SetupWindow& window);

// notListedButton, "My model is not listed", at top (twips); shown.
void showNotListedButton(SetupWindow& window, int top);

// captionLabel with text, shown.
void showCaption(SetupWindow& window, const QString& text);

// A final screen: Next as Exit and "program another remote", shown; the screen
// gives the latter the focus, so that Enter does not end the program.
void offerAnotherRemote(SetupWindow& window);

}  // namespace tavo::screens
