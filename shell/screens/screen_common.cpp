#include "shell/screens/screen_common.h"

#include "shell/Form1.h"
#include "catalogue/cp1252.h"

namespace tavo::screens {

QString fourDigits(std::int16_t number) {
  return (QStringLiteral("0000") + QString::number(number)).right(4);
}

void showStatus(Form1& form, const QString& text, const QColor& colour) {
  form.Label3->setTextColour(colour);
  form.Label3->setText(text);
  form.Label3->show();
}

void showWaitNotice(Form1& form, Msg second) {
  showStatus(form, form.message(Msg::pleaseWait) + blankLine + form.message(second), orange);
}

QString shownText(const std::string& bytes) { return QString::fromStdString(tavo::fromCp1252(bytes)); }

bool isClosing(const Form1& form) { return form.isClosePending() || form.isUnloaded(); }

void showCodeCaption(Form1& form) {
  form.Label1->setText(form.message(Msg::codeSet) + lineBreak + fourDigits(form.state.codeNumber));
  form.Label1->show();
}

bool repaint(Form1& form) {
  form.letEventsRun();
  return !isClosing(form);
}

}  // namespace tavo::screens
