#include "shell/screens/screen_common.h"

#include "shell/setup_window.h"
#include "catalogue/cp1252.h"

namespace tavo::screens {

QString fourDigits(std::int16_t number) {
  return (QStringLiteral("0000") + QString::number(number)).right(4);
}

void showStatus(SetupWindow& form, const QString& text, const QColor& colour) {
  form.statusLabel->setTextColour(colour);
  form.statusLabel->setText(text);
  form.statusLabel->show();
}

void showWaitNotice(SetupWindow& form, Msg second) {
  showStatus(form, form.message(Msg::pleaseWait) + blankLine + form.message(second), orange);
}

QString shownText(const std::string& bytes) { return QString::fromStdString(tavo::fromCp1252(bytes)); }

bool isClosing(const SetupWindow& form) { return form.isClosePending() || form.isUnloaded(); }

void showCodeCaption(SetupWindow& form) {
  form.captionLabel->setText(form.message(Msg::codeSet) + lineBreak + fourDigits(form.state.codeNumber));
  form.captionLabel->show();
}

bool letEventsRun(SetupWindow& form) {
  form.letEventsRun();
  return !isClosing(form);
}

}  // namespace tavo::screens
