#include "shell/screens/screen_common.h"

#include "catalogue/cp1252.h"
#include "shell/setup_window.h"

namespace tavo::screens {

QString fourDigits(std::int16_t number) {
  return (QStringLiteral("0000") + QString::number(number)).right(4);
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
  caption->setText(window.message(Msg::codeSet) + lineBreak + fourDigits(window.state.codeNumber));
  caption->show();
}

bool letEventsRun(SetupWindow& window) {
  window.letEventsRun();
  return !isClosing(window);
}

}  // namespace tavo::screens
