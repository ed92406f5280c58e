// The service screen: a timer value, a code file (FILE) or a program number
// (PROG. N°), each leading straight to the transfer preparation.
#include "builder/code_file_acceptance.h"
#include "shell/Form1.h"

#include "shell/numeric_text.h"
#include "builder/image_format.h"

#include <QFileInfo>

using tavo::Msg;

using tavo::leadingNumber;

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

void Form1::showServiceScreen() {
  clearDrawnTexts();
  Command1->show();
  Image1->hide();
  Command2->hide();
  Command3->show();
  Label1->hide();
  Command1->setText(message(Msg::back));
  Command2->setText(message(Msg::next));
  Text1->setText(joinMessages(Msg::serviceHelp, Msg::timerHelp) + QStringLiteral("\r\n") + message(Msg::programNumberHelp) +
                 QStringLiteral("\r\n\r\n") + joinMessages(Msg::codeFileHelp, Msg::codeFileHelpSize));
  File1->setPattern(QStringLiteral("*.zel"));
  state.codeNumber = 0;
  state.soundReady = false;
  state.programImage.clear();
  state.desktopPath = services_.desktopFolder().toStdString();
  Dir1->setPath(QString::fromStdString(state.desktopPath));
  Option1->show();
  Option2->show();
  printText(QStringLiteral("TIMER"), state.fontName, 540, 570, 10, 0);
  const tavo::layout::DrawnLine& prompt = tavo::layout::timerPrompt;
  printText(message(prompt.message), state.fontName, prompt.x, prompt.y, prompt.size, prompt.colour);
  Text3->show();
  Text3->setFocus();
}

void Form1::Text3_Change() {
  const QString typed = Text3->text();
  if (!typed.isEmpty() && !isDigit(typed.back())) Text3->setText(typed.chopped(1));

  Text3->setCursorPosition(static_cast<int>(Text3->text().size()));
  Command2->hide();
  if (!Option2->isChecked() && !Text3->text().isEmpty()) {
    const int value = leadingNumber(Text3->text());
    if (value < 1 || value > 254) {
      showError(message(Msg::valueOutOfRange));
      Text3->clear();
    } else {
      Command2->show();
    }
  }
  if (Option2->isChecked() && Text3->text().size() > 3) {
    const int value = leadingNumber(Text3->text());
    if (value < 1 || value > 3999) {
      showError(message(Msg::valueOutOfRange));
      Text3->clear();
    } else {
      Command2->show();
    }
  }
}

void Form1::beginServiceChoice() {
  clearDrawnTexts();
  state.serviceChoice = true;
  if (!Text3->text().isEmpty()) {
    state.timerValue = leadingNumber(Text3->text());
    printText(QStringLiteral("TIMER = ") + QString::number(state.timerValue), state.fontName, 540,
              540, 12, 12);
  }
  Text3->hide();
  Text3->clear();
}

void Form1::Option1_Click() {
  beginServiceChoice();
  Dir1->show();
  File1->show();
  Dir1->setPath(QString::fromStdString(state.desktopPath));
  Option2->hide();
  Text1->setText(joinMessages(Msg::codeFileHelp, Msg::codeFileHelpSize));
}

void Form1::Option2_Click() {
  beginServiceChoice();
  tavo::setTop(Text3, 2975);
  tavo::setLeft(Text3, tavo::layout::programNumberLeft);
  Text3->show();
  Text3->setFocus();
  Text3->setMaxLength(4);
  Option1->hide();
  Text1->setText(message(Msg::programNumberHelp));
}

void Form1::Dir1_Change() {
  Command2->hide();
  File1->setFolder(Dir1->path());
  state.codeFilePath.clear();
}

void Form1::File1_Click() {
  const QString name = File1->selectedName();
  if (name.isEmpty()) return;
  state.codeFilePath = QFileInfo(File1->folder() + QLatin1Char('/') + name).filePath().toStdString();
  Command2->show();
}

tavo::StepEvent Form1::checkServiceChoice() {
  const QString t = Text3->text().trimmed();
  if (t.isEmpty()) {
    if (state.codeFilePath.empty() || !tavo::acceptCodeFile(state.codeFilePath)) {
      showError(message(Msg::invalidCodeFile) + QStringLiteral("\r\n") + message(Msg::contactSupport));
      return tavo::StepEvent::serviceRefused;
    }
    state.codeNumber = tavo::codeFileNumber;
  } else {
    const int value = leadingNumber(t);
    if (t.size() != 4 || value < 1 || value > 3999) {
      showError(message(Msg::programNumberDigits));
      return tavo::StepEvent::serviceRefused;
    }
    state.codeNumber = static_cast<std::int16_t>(value);
  }
  Text3->hide();
  return tavo::StepEvent::serviceAccepted;
}
