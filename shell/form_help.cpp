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

void Form1::showHelp() {
  state.savedBackVisible = isShown(Command1);
  state.savedNextVisible = isShown(Command2);
  Command1->hide();
  Command2->hide();
  Command3->setText(message(Msg::exit) + QStringLiteral("  ") + message(Msg::help));
  Text1->show();
  Text1->raise();
  state.helpVisible = true;
}

void Form1::hideHelp() {
  Command1->setVisible(state.savedBackVisible);
  Command2->setVisible(state.savedNextVisible);
  Command3->setText(message(Msg::help));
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
      else
        setFocus();  // no button shown (the language choice): the window keeps it
      break;
  }
  Text1->hide();
  state.helpVisible = false;
}
