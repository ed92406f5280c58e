/*
 * Opens the wizard's first view with a clean state: earlier choices are forgotten, then captions,
 * help and the drawn lines are set in the chosen language. The line for the database date gets its
 * date from the file time of zelr1.dat. Keys either yield a step event or switch the technician
 * view on without leaving the step.
 */
#include "shell/screens/welcome_screen.h"

#include "database/data_files.h"
#include "shell/language_date.h"
#include "shell/layout.h"
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

#include <QDateTime>
#include <QFileInfo>

namespace tavo {

using namespace screens;

StepEvent WelcomeScreen::open() {
  SetupWindow& w = window();
  w.letEventsRun();
  w.forgetChoice();

  c().backButton->setText(w.message(Msg::exit));
  c().nextButton->setText(w.message(Msg::next));
  c().helpButton->setText(w.helpCaption());
  c().logo->show();

  c().helpBox->setText(w.joinMessages(Msg::welcomeHelpFirst, Msg::welcomeHelpPurposeEnd) + lineBreak +
                       w.joinMessages(Msg::welcomeHelpStep1, Msg::welcomeHelpStep5) +
                       w.message(Msg::closeHelpHint) + QStringLiteral(" ") + w.message(Msg::closeHelpKey));

  for (const layout::DrawnLine& line : layout::welcomeLines) {
    QString text = w.message(line.message);
    // The message holds only the wording, so the date is joined on before the line is drawn.
    if (line.message == Msg::databaseDate) text += databaseDate(w);
    w.printText(text, state().flags.fontName, line.x, line.y, line.size, line.colour);
  }

  c().nextButton->show();
  focusOn(c().nextButton);
  return StepEvent::none;
}

StepEvent WelcomeScreen::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  constexpr Qt::KeyboardModifiers shiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  if (key == Qt::Key_F10) return StepEvent::serviceKey;
  // Masking to three modifiers ignores others, such as the keypad flag, yet still requires Ctrl to
  // be up: Ctrl+Shift+Alt+F12 does not match.
  if (key == Qt::Key_F12 && (modifiers & shiftCtrlAlt) == (Qt::ShiftModifier | Qt::AltModifier))
    wizard().setTechnicianView(true);
  return StepEvent::none;
}

// The date of last change of the model records (an install keeps it), in the
// words and order of the chosen language.
QString databaseDate(const SetupWindow& window) {
  const auto file = findDataFile(window.dataDir(), "zelr1.dat");
  const QDateTime changed = QFileInfo(QString::fromStdString(file.string())).lastModified();
  return longDate(changed.date(), window.state().flags.languageCode);
}

}  // namespace tavo
