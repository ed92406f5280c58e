#include "shell/screens/screen_common.h"

#include "catalogue/cp1252.h"
#include "shell/setup_window.h"

namespace tavo::screens {

QString shownCodeNumber(const std::optional<CodeSource>& source) {
  return (QStringLiteral("0000") + QString::number(source ? codeNumberOf(*source) : 0)).right(4);
}

void showStatus(SetupWindow& window, const QString& text, const QColor& colour) {
  PlainLabel* status = window.controls().statusLabel;
  status->setTextColour(colour);
  status->setText(text);
  status->show();
}

void showWaitNotice(SetupWindow& window, Msg second) {
  showStatus(window, window.message(Msg::pleaseWait) + blankLine + window.message(second), orange);
}

QString shownText(const std::string& bytes) { return QString::fromStdString(tavo::fromCp1252(bytes)); }

bool isClosing(const SetupWindow& window) { return window.isClosePending() || window.isUnloaded(); }

void showCodeCaption(SetupWindow& window) {
  PlainLabel* caption = window.controls().captionLabel;
  caption->setText(window.message(Msg::codeSet) + lineBreak +
                   shownCodeNumber(window.state.choice.codeSource));
  caption->show();
}

bool letEventsRun(SetupWindow& window) {
  window.letEventsRun();
  return !isClosing(window);
}

}  // namespace tavo::screens
