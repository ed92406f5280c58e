// The service screen: a timer value, a code file (FILE) or a program number
// (PROG. N°), each leading straight to the transfer preparation.
#include "builder/code_file_acceptance.h"
#include "shell/setup_window.h"

#include "builder/code_source.h"
#include "builder/image_format.h"
#include "builder/timer_value.h"
#include "shell/numeric_text.h"

#include <QFileInfo>

using tavo::Msg;

using tavo::leadingNumber;
namespace layout = tavo::layout;

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

void SetupWindow::showServiceScreen() {
  clearDrawnTexts();
  backButton->show();
  logo->hide();
  nextButton->hide();
  helpButton->show();
  captionLabel->hide();
  backButton->setText(message(Msg::back));
  nextButton->setText(message(Msg::next));
  helpBox->setText(joinMessages(Msg::serviceHelp, Msg::timerHelp) + QStringLiteral("\r\n") +
                   message(Msg::programNumberHelp) + QStringLiteral("\r\n\r\n") +
                   joinMessages(Msg::codeFileHelp, Msg::codeFileHelpSize));
  codeFileList->setPattern(QStringLiteral("*.zel"));
  state.choice.codeSource.reset();
  tavo::forgetProducts(state);
  state.flags.desktopPath = services_.desktopFolder().toStdString();
  folderList->setPath(QString::fromStdString(state.flags.desktopPath));
  codeFileOption->show();
  codeNumberOption->show();
  const layout::DrawnPlace& label = layout::timerLabel;
  printText(QStringLiteral("TIMER"), state.flags.fontName, label.x, label.y, label.size, label.colour);
  const layout::DrawnLine& prompt = layout::timerPrompt;
  printText(message(prompt.message), state.flags.fontName, prompt.x, prompt.y, prompt.size, prompt.colour);
  serviceEntry->show();
  serviceEntry->setFocus();
}

void SetupWindow::onServiceEntryChanged() {
  const QString typed = serviceEntry->text();
  if (!typed.isEmpty() && !isDigit(typed.back())) serviceEntry->setText(typed.chopped(1));

  serviceEntry->setCursorPosition(static_cast<int>(serviceEntry->text().size()));
  nextButton->hide();
  if (!codeNumberOption->isChecked() && !serviceEntry->text().isEmpty()) {
    if (!tavo::TimerValue::of(leadingNumber(serviceEntry->text()))) {
      showError(message(Msg::valueOutOfRange));
      serviceEntry->clear();
    } else {
      nextButton->show();
    }
  }
  if (codeNumberOption->isChecked() && serviceEntry->text().size() > 3) {
    const int value = leadingNumber(serviceEntry->text());
    if (value < 1 || value > 3999) {
      showError(message(Msg::valueOutOfRange));
      serviceEntry->clear();
    } else {
      nextButton->show();
    }
  }
}

void SetupWindow::beginServiceChoice() {
  clearDrawnTexts();
  state.choice.serviceChoice = true;
  if (!serviceEntry->text().isEmpty()) {
    state.choice.timerValue = tavo::TimerValue::of(leadingNumber(serviceEntry->text()));
    const layout::DrawnPlace& value = layout::timerValue;
    if (state.choice.timerValue)
      printText(QStringLiteral("TIMER = ") + QString::number(state.choice.timerValue->value()),
                state.flags.fontName, value.x, value.y, value.size, value.colour);
  }
  serviceEntry->hide();
  serviceEntry->clear();
}

void SetupWindow::onCodeFileOption() {
  beginServiceChoice();
  folderList->show();
  codeFileList->show();
  folderList->setPath(QString::fromStdString(state.flags.desktopPath));
  codeNumberOption->hide();
  helpBox->setText(joinMessages(Msg::codeFileHelp, Msg::codeFileHelpSize));
}

void SetupWindow::onCodeNumberOption() {
  beginServiceChoice();
  tavo::setTop(serviceEntry, layout::programNumberTop);
  tavo::setLeft(serviceEntry, layout::programNumberLeft);
  serviceEntry->show();
  serviceEntry->setFocus();
  serviceEntry->setMaxLength(4);
  codeFileOption->hide();
  helpBox->setText(message(Msg::programNumberHelp));
}

void SetupWindow::onFolderChanged() {
  nextButton->hide();
  codeFileList->setFolder(folderList->path());
  state.choice.selectedCodeFile.clear();
}

void SetupWindow::onCodeFileSelected() {
  const QString name = codeFileList->selectedName();
  if (name.isEmpty()) return;
  state.choice.selectedCodeFile =
      QFileInfo(codeFileList->folder() + QLatin1Char('/') + name).filePath().toStdString();
  nextButton->show();
}

tavo::StepEvent SetupWindow::checkServiceChoice() {
  const QString t = serviceEntry->text().trimmed();
  if (t.isEmpty()) {
    if (state.choice.selectedCodeFile.empty() || !tavo::acceptCodeFile(state.choice.selectedCodeFile)) {
      showError(message(Msg::invalidCodeFile) + QStringLiteral("\r\n") + message(Msg::contactSupport));
      return tavo::StepEvent::serviceRefused;
    }
    state.choice.codeSource = tavo::CodeFile{state.choice.selectedCodeFile};
  } else {
    const int value = leadingNumber(t);
    if (t.size() != 4 || value < 1 || value > 3999) {
      showError(message(Msg::programNumberDigits));
      return tavo::StepEvent::serviceRefused;
    }
    state.choice.codeSource = tavo::codeSourceOf(*tavo::CodeNumber::of(value));
  }
  serviceEntry->hide();
  return tavo::StepEvent::serviceAccepted;
}
