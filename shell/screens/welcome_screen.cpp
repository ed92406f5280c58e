// Step 1: the welcome screen, which also undoes every earlier choice.
#include "shell/setup_window.h"

#include "database/data_files.h"
#include "shell/language_date.h"
#include "shell/layout.h"

#include <QDateTime>
#include <QFileInfo>

using tavo::Msg;

using tavo::moveTo;
using tavo::setTop;
namespace layout = tavo::layout;

void SetupWindow::showWelcome() {
  clearDrawnTexts();
  letEventsRun();
  forgetChoice();
  captionLabel->hide();

  backButton->setText(message(Msg::exit));
  nextButton->setText(message(Msg::next));
  helpButton->setText(helpCaption());
  logo->show();

  helpBox->setText(joinMessages(Msg::welcomeHelpFirst, Msg::welcomeHelpPurposeEnd) + QStringLiteral("\r\n") +
                   joinMessages(Msg::welcomeHelpStep1, Msg::welcomeHelpStep5) + message(Msg::closeHelpHint) +
                   QStringLiteral(" ") + message(Msg::closeHelpKey));

  for (const layout::DrawnLine& line : layout::welcomeLines) {
    QString text = message(line.message);
    if (line.message == Msg::databaseDate) text += databaseDate();
    printText(text, state.flags.fontName, line.x, line.y, line.size, line.colour);
  }

  nextButton->show();
  nextButton->setFocus();
}

// Every earlier choice undone: the service controls back in their first places,
// the entries and lists emptied, no code set, timer, code file, image or sound.
void SetupWindow::forgetChoice() {
  moveTo(serviceEntry, layout::timerEntry);
  serviceEntry->clear();
  moveTo(codeFileOption, layout::codeFileOptionOnService);
  setTop(codeNumberOption, layout::codeNumberOptionTop);
  codeFileList->setCurrentRow(-1);
  codeFileList->clearSelection();
  codeFileOption->setChecked(false);
  codeNumberOption->setChecked(false);
  serviceEntry->hide();

  brandEntry->clearList();
  tavo::setHeight(brandEntry, layout::brandEntryClosedHeight);
  brandEntry->setText(QString());
  brandEntry->setCurrentIndex(-1);
  modelEntry->clear();
  modelList->clear();

  state.choice = {};  // the timer and a code file's feature bytes go too
  tavo::forgetProducts(state);
}

void SetupWindow::onProgramAnother() {
  forgetChoice();
  advance(tavo::StepEvent::programAnother);
}

// The date of last change of the model records (an install keeps it), in the
// words and order of the chosen language.
QString SetupWindow::databaseDate() const {
  const auto file = tavo::findDataFile(dataDir(), "zelr1.dat");
  const QDateTime changed = QFileInfo(QString::fromStdString(file.string())).lastModified();
  return tavo::longDate(changed.date(), state.flags.languageCode);
}
