/*
 * Builds texts and sets the labels and buttons that several screens have in common. The functions
 * keep nothing of their own: they read the choice and the controls from the window at each call,
 * so a caption or status shows the state of that moment and has to be set again after a change.
 * Those that fill a control also show it.
 */
#include "shell/screens/screen_common.h"

#include "builder/image_format.h"
#include "catalogue/cp1252.h"
#include "shell/setup_window.h"

#include <QFileInfo>
#include <QFontMetrics>

namespace tavo::screens {

QString shownCodeNumber(const std::optional<CodeSource>& source) {
  // Four zeros go in front and the last four characters stay: 7 becomes "00007" and then "0007",
  // while 4000 becomes "00004000" and then "4000".
  return (QStringLiteral("0000") + QString::number(source ? codeNumberOf(*source) : 0)).right(4);
}

void showStatus(SetupWindow& window, const QString& text, const QColor& colour) {
  PlainLabel* status = window.controls().statusLabel;
  status->setTextColour(colour);
  status->setText(text);
  status->show();
}

QString withHelpHint(const SetupWindow& window, Msg first) {
  return window.message(first) + lineBreak + window.message(Msg::pressHelpForDetails);
}

void showWaitNotice(SetupWindow& window, Msg second) {
  window.controls().backButton->hide();
  window.controls().helpButton->hide();
  showStatus(window, window.message(Msg::pleaseWait) + blankLine + window.message(second), orange);
}

QString shownText(const std::string& bytes) { return QString::fromStdString(tavo::fromCp1252(bytes)); }

QString unbroken(QString name) { return name.replace(QLatin1Char(' '), QChar(0x00A0)); }

bool isClosing(const SetupWindow& window) { return window.isClosePending() || window.isUnloaded(); }

QString timerText(int value) { return QStringLiteral("TIMER = ") + QString::number(value); }

void showCodeCaption(SetupWindow& window) {
  PlainLabel* caption = window.controls().captionLabel;
  const UserChoice& choice = window.state().choice;
  QString code = shownCodeNumber(choice.codeSource);
  // Null both without a code source and for a source that is not a code file; the code number then
  // stays in the caption.
  const auto* file = choice.codeSource ? std::get_if<CodeFile>(&*choice.codeSource) : nullptr;
  if (file != nullptr && file->codeFilePath) {
    const QString name = QFileInfo(QString::fromStdString(file->codeFilePath->string())).fileName();
    // A name too wide for the label loses its middle, so that its beginning and its extension stay
    // readable.
    code = QFontMetrics(caption->font()).elidedText(name, Qt::ElideMiddle, caption->contentsRect().width());
  }
  QString text = window.message(Msg::codeSet) + lineBreak + code;
  // A timer in the feature block goes before the one in the choice. With neither the value is 0,
  // and the caption gets no timer line.
  const int timer = hasTimer(choice.featureBlock) ? timerOf(choice.featureBlock)
                    : choice.timerValue           ? choice.timerValue->value()
                                                  : 0;
  if (timer > 0) text += lineBreak + timerText(timer);
  caption->setText(text);
  caption->show();
}

void showCaption(SetupWindow& window, const QString& text) {
  PlainLabel* caption = window.controls().captionLabel;
  caption->setText(text);
  caption->show();
}

// The pointer leads into the window's state, so it must not be kept beyond a change of the brand
// chosen.
const OneBrand* chosenOneBrand(const SetupWindow& window) {
  const auto& brand = window.state().choice.brand;
  return brand ? std::get_if<OneBrand>(&*brand) : nullptr;
}

void showNotListedButton(SetupWindow& window, int top) {
  WrapButton* notListed = window.controls().notListedButton;
  notListed->setText(window.message(Msg::modelNotListed));
  setTop(notListed, top);
  notListed->show();
}

void offerAnotherRemote(SetupWindow& window) {
  window.controls().nextButton->setText(window.message(Msg::exit));
  window.controls().nextButton->show();
  window.controls().anotherButton->show();
}

StepEvent afterTransfer(const SetupWindow& window, bool reached) {
  const bool tried = reached && window.state().trial.active && !isClosing(window);
  return tried ? StepEvent::trialTransferred : StepEvent::none;
}

bool letEventsRun(SetupWindow& window) {
  window.letEventsRun();
  // Asked after the events have run, because one of them may be the close itself.
  return !isClosing(window);
}

}  // namespace tavo::screens
