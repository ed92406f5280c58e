/*
 * Runs one entry field through two stages, told apart by serviceChoice in the state. At first the
 * number typed is a timer, and Next hands it to the wizard and reports timerTyped. A click on an
 * option starts the second stage: beginServiceChoice takes over a number already typed as the
 * timer and empties the entry, which then serves for a program number, while the folder and file
 * lists serve for a code file. Next now goes through checkChoice, which sets the code source or
 * keeps the user here with an error. When the screen opens with a choice already made,
 * showChoiceAgain restores the second stage.
 */
#include "shell/screens/service_screen.h"

#include "builder/code_file_acceptance.h"
#include "builder/code_source.h"
#include "builder/image_format.h"
#include "builder/timer_value.h"
#include "shell/layout.h"
#include "shell/numeric_text.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

#include <QFileInfo>

namespace tavo {

using namespace screens;

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

ServiceScreen::ServiceScreen(SetupWindow& window) : Screen(window) {
  onChange(c().codeFileList, &QListWidget::itemSelectionChanged, [this] {
    // A selection that becomes empty is a change too, but it names no file to choose.
    if (!c().codeFileList->selectedItems().isEmpty()) onCodeFileSelected();
  });
  nextOnDoubleClick(c().codeFileList);
  onChange(c().folderList, &FolderList::pathChanged, [this] { onFolderChanged(); });
  onChange(c().serviceEntry, &QLineEdit::textChanged, [this] { onEntryChanged(); });
  // One group: a click selects the option (also when it already was) and clears the other.
  onChange(c().codeFileOption, &QRadioButton::clicked, [this] {
    c().codeFileOption->setChecked(true);
    c().codeNumberOption->setChecked(false);
    onCodeFileOption();
  });
  onChange(c().codeNumberOption, &QRadioButton::clicked, [this] {
    c().codeNumberOption->setChecked(true);
    c().codeFileOption->setChecked(false);
    onCodeNumberOption();
  });
}

StepEvent ServiceScreen::open() {
  SetupWindow& w = window();
  c().backButton->setText(w.message(Msg::back));
  c().nextButton->setText(w.message(Msg::next));
  c().helpBox->setText(w.joinMessages(Msg::serviceHelp, Msg::timerHelp) + lineBreak +
                       w.message(Msg::programNumberHelp) + blankLine +
                       w.joinMessages(Msg::codeFileHelp, Msg::codeFileHelpSize));
  // With a choice already made, the pattern here and the folder below are left alone, so the lists
  // stay where the user had them.
  if (!state().choice.serviceChoice) c().codeFileList->setPattern(QStringLiteral("*.zel"));
  // checkChoice sets the code source anew on each accepted Next.
  wizard().forgetCodeSource();
  wizard().setDesktopPath(w.desktopFolder().toStdString());
  if (!state().choice.serviceChoice)
    c().folderList->setPath(QString::fromStdString(state().flags.desktopPath));
  c().codeFileOption->show();
  c().codeNumberOption->show();
  const layout::DrawnPlace& label = layout::timerLabel;
  w.printText(QStringLiteral("TIMER"), state().flags.fontName, label.x, label.y, label.size, label.colour);
  const layout::DrawnLine& prompt = layout::timerPrompt;
  w.printText(w.message(prompt.message), state().flags.fontName, prompt.x, prompt.y, prompt.size,
              prompt.colour);
  c().serviceEntry->show();
  focusOn(c().serviceEntry);
  if (state().choice.serviceChoice) showChoiceAgain();
  return StepEvent::none;
}

// Back from the transfer: the option chosen, with its program number or code file.
void ServiceScreen::showChoiceAgain() {
  SetupWindow& w = window();
  // open has just drawn the timer label and its prompt, which belong to the first stage; only the
  // timer value is drawn again.
  w.clearDrawnTexts();
  drawTimer();
  if (c().codeNumberOption->isChecked()) {
    c().codeFileOption->hide();
    c().helpBox->setText(w.message(Msg::programNumberHelp));
    focusOn(c().serviceEntry);
  } else {
    c().serviceEntry->hide();
    c().codeNumberOption->hide();
    c().folderList->show();
    c().codeFileList->show();
    c().helpBox->setText(w.joinMessages(Msg::codeFileHelp, Msg::codeFileHelpSize));
  }
  c().nextButton->show();
  if (!c().codeNumberOption->isChecked()) focusOn(c().nextButton);
}

StepEvent ServiceScreen::next() {
  if (state().choice.serviceChoice) return checkChoice();
  wizard().chooseTimer(TimerValue::of(leadingNumber(c().serviceEntry->text())));
  // The clearing comes after the number is read, since it empties the text that the timer is taken
  // from.
  c().serviceEntry->clear();
  return StepEvent::timerTyped;
}

void ServiceScreen::onEntryChanged() {
  QLineEdit* entry = c().serviceEntry;
  const QString typed = entry->text();
  // Only the last character is looked at. setText runs this handler again, so "12ab" shrinks to
  // "12a" and then to "12"; the steps below therefore read the entry afresh and not typed.
  if (!typed.isEmpty() && !isDigit(typed.back())) entry->setText(typed.chopped(1));

  entry->setCursorPosition(static_cast<int>(entry->text().size()));
  // Next is hidden on each change and comes back only when the text passes a check below, so an
  // empty entry leaves it hidden.
  c().nextButton->hide();
  if (!c().codeNumberOption->isChecked() && !entry->text().isEmpty()) {
    // Until the program number option is checked, the entry holds a timer. A value out of range is
    // cleared, which runs this handler again with an empty text.
    if (!TimerValue::of(leadingNumber(entry->text()))) {
      window().showError(window().message(Msg::valueOutOfRange));
      entry->clear();
    } else {
      c().nextButton->show();
    }
  }
  if (c().codeNumberOption->isChecked() && !entry->text().isEmpty()) {
    // Next (and Enter) checks the four digits; the fourth digit checks the range.
    const int value = leadingNumber(entry->text());
    // Up to three digits pass, as more may follow: "400" shows Next, "4000" is refused and
    // cleared. "0007" gives 7 and passes, "0000" gives 0 and does not.
    if (entry->text().size() > 3 && (value < 1 || value > 3999)) {
      window().showError(window().message(Msg::valueOutOfRange));
      entry->clear();
    } else {
      c().nextButton->show();
    }
  }
}

// "TIMER = " and the timer value chosen, when there is one.
void ServiceScreen::drawTimer() {
  // With no timer chosen, nothing is drawn.
  if (!state().choice.timerValue) return;
  const layout::DrawnPlace& value = layout::timerValue;
  window().printText(timerText(state().choice.timerValue->value()), state().flags.fontName, value.x, value.y,
                     value.size, value.colour);
}

void ServiceScreen::beginServiceChoice() {
  SetupWindow& w = window();
  w.clearDrawnTexts();
  wizard().beginServiceChoice();
  // A number in the entry when an option is clicked becomes the timer that goes with the file or
  // program number. It has to be read before the entry is cleared below, and chosen before
  // drawTimer, which takes it from the state.
  if (!c().serviceEntry->text().isEmpty()) {
    wizard().chooseTimer(TimerValue::of(leadingNumber(c().serviceEntry->text())));
    drawTimer();
  }
  c().serviceEntry->hide();
  c().serviceEntry->clear();
}

void ServiceScreen::onCodeFileOption() {
  beginServiceChoice();
  c().folderList->show();
  c().codeFileList->show();
  c().folderList->setPath(QString::fromStdString(state().flags.desktopPath));
  c().codeNumberOption->hide();
  c().helpBox->setText(window().joinMessages(Msg::codeFileHelp, Msg::codeFileHelpSize));
}

void ServiceScreen::onCodeNumberOption() {
  beginServiceChoice();
  setTop(c().serviceEntry, layout::programNumberTop);
  setLeft(c().serviceEntry, layout::programNumberLeft);
  c().serviceEntry->show();
  focusOn(c().serviceEntry);
  // Four places are as many as checkChoice accepts.
  c().serviceEntry->setMaxLength(4);
  c().codeFileOption->hide();
  c().helpBox->setText(window().message(Msg::programNumberHelp));
}

// A file chosen in the folder before no longer counts: its path is emptied and Next stays hidden
// until a file is selected in the new folder.
void ServiceScreen::onFolderChanged() {
  c().nextButton->hide();
  c().codeFileList->setFolder(c().folderList->path());
  wizard().selectCodeFile({});
}

// Keeps only the path, put together from the list's folder and the name; whether the file is
// acceptable is checked on Next.
void ServiceScreen::onCodeFileSelected() {
  const QString name = c().codeFileList->selectedName();
  if (name.isEmpty()) return;
  wizard().selectCodeFile(
      QFileInfo(c().codeFileList->folder() + QLatin1Char('/') + name).filePath().toStdString());
  c().nextButton->show();
}

StepEvent ServiceScreen::checkChoice() {
  SetupWindow& w = window();
  const QString t = c().serviceEntry->text().trimmed();
  // The entry decides between the two options: beginServiceChoice has emptied it, so text in it
  // can only be a program number typed since, and no text means a code file.
  if (t.isEmpty()) {
    const std::string& file = state().choice.selectedCodeFile;
    if (file.empty() || !acceptCodeFile(file)) {
      w.showError(w.message(Msg::invalidCodeFile) + lineBreak + w.message(Msg::contactSupport));
      return StepEvent::none;
    }
    wizard().chooseCodeSource(CodeFile{file});
  } else {
    const int value = leadingNumber(t);
    // onEntryChanged lets shorter numbers through to Next, so the length is checked here: "007" is
    // refused, "0007" gives 7.
    if (t.size() != 4 || value < 1 || value > 3999) {
      w.showError(w.message(Msg::programNumberDigits));
      return StepEvent::none;
    }
    // The result of CodeNumber::of is dereferenced without a test, so the range check has to stay
    // ahead of it.
    wizard().chooseCodeSource(codeSourceOf(*CodeNumber::of(value)));
  }
  // Hidden but not cleared: showChoiceAgain relies on the program number still being in the entry.
  c().serviceEntry->hide();
  return StepEvent::serviceAccepted;
}

}  // namespace tavo
