// Step 1: the welcome screen, which also undoes every earlier choice.
#include "shell/Form1.h"

#include "database/data_files.h"
#include "shell/layout.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

using tavo::Msg;

using tavo::setLeft;
using tavo::setTop;

void Form1::showWelcome() {
  clearDrawnTexts();
  letEventsRun();

  setTop(Text3, 540);
  setLeft(Text3, 1280);
  Text3->clear();
  setLeft(Option1, 3360);
  setTop(Option1, 540);
  setTop(Option2, 3000);
  File1->setCurrentRow(-1);
  File1->clearSelection();
  Option1->setChecked(false);
  Option2->setChecked(false);
  Text3->hide();

  Combo1->clearList();
  tavo::setHeight(Combo1, 400);
  Combo1->setText(QString());
  Combo1->setCurrentIndex(-1);
  Label1->hide();

  Command1->setText(message(Msg::exit));
  Command2->setText(message(Msg::next));
  Command3->setText(helpCaption());
  Image1->show();

  Text1->setText(joinMessages(Msg::welcomeHelpFirst, Msg::welcomeHelpPurposeEnd) + QStringLiteral("\r\n") + joinMessages(Msg::welcomeHelpStep1, Msg::welcomeHelpStep5) +
                 message(Msg::closeHelpHint) + QStringLiteral(" ") + message(Msg::closeHelpKey));

  for (const tavo::layout::DrawnLine& line : tavo::layout::welcomeLines) {
    QString text = message(line.message);
    if (line.message == Msg::databaseDate) text += databaseDate();
    printText(text, state.fontName, line.x, line.y, line.size, line.colour);
  }

  Command2->show();
  Command2->setFocus();

  state.serviceChoice = false;
  state.timerValue = 0;
  state.featureBlock = tavo::defaultFeatureBlock();  // no timer carried into the next run
  state.codeFilePath.clear();
  state.codeNumber = 0;
  state.soundReady = false;
}

// The date of last change of the model records, with the month name of the
// system's locale (not of the chosen language).
QString Form1::databaseDate() const {
  const auto file = tavo::findDataFile(dataDir(), "zelr1.dat");
  const QDateTime changed = QFileInfo(QString::fromStdString(file.string())).lastModified();
  return QLocale::system().toString(changed, QStringLiteral("dd MMMM yyyy"));
}
