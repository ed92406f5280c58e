// The help box, opened and closed by Help and F1.
#include "shell/Form1.h"

using tavo::Msg;

using tavo::isShown;

void Form1::Command3_Click() {
  if (state.helpVisible)
    hideHelp();
  else
    showHelp();
}

QString Form1::helpCaption() const {
  return state.helpVisible ? message(Msg::exit) + QStringLiteral("  ") + message(Msg::help)
                           : message(Msg::help);
}

// Back and Next are held back while the box is open: whatever the screen under it
// does with them (a flag clicked, a value typed, another screen opened) is what
// closing the box brings back.
void Form1::showHelp() {
  Command1->holdBack(true);
  Command2->holdBack(true);
  state.helpVisible = true;
  Command3->setText(helpCaption());
  Text1->show();
  Text1->raise();
}

void Form1::hideHelp() {
  Command1->holdBack(false);
  Command2->holdBack(false);
  state.helpVisible = false;
  Command3->setText(helpCaption());
  switch (state.step) {
    case tavo::Step::brandEntry:
      if (isShown(Combo1)) Combo1->setFocus();
      if (isShown(Text3)) Text3->setFocus();
      break;
    case tavo::Step::brandSearch:
      if (isShown(Text2)) Text2->setFocus();
      break;
    case tavo::Step::modelList:
      if (isShown(List1)) List1->setFocus();
      break;
    default:
      if (Label3->textColour() == QColor(255, 0, 0) && isShown(Command3))
        Command3->setFocus();
      else if (isShown(Command2))
        Command2->setFocus();
      else if (isShown(Command1))
        Command1->setFocus();
      else if (isShown(Command3))
        Command3->setFocus();
      // else no button is shown (the language choice): the focus stays on its flag
      break;
  }
  Text1->hide();
}
