// The help box, opened and closed by Help and F1, closed by Esc.
#include "shell/screens/screen_common.h"
#include "shell/setup_window.h"

using tavo::Msg;

using tavo::isShown;

void SetupWindow::onHelp() {
  if (state.flags.helpVisible)
    hideHelp();
  else
    showHelp();
}

QString SetupWindow::helpCaption() const {
  return state.flags.helpVisible ? message(Msg::exit) + QStringLiteral("  ") + message(Msg::help)
                                 : message(Msg::help);
}

// The buttons of the text area and Back and Next: held back while the box is open.
std::vector<tavo::WrapButton*> SetupWindow::heldButtons() {
  return {backButton, nextButton, anotherButton, notListedButton, yesButton, noButton};
}

// Back, Next and the text area's buttons are held back while the box is open: whatever the screen under it
// does with them (a flag clicked, a value typed, another screen opened) is what
// closing the box brings back.
void SetupWindow::showHelp() {
  for (tavo::WrapButton* button : heldButtons()) button->holdBack(true);
  state.flags.helpVisible = true;
  helpButton->setText(helpCaption());
  helpBox->show();
  helpBox->raise();
  // Help closes the box: Enter and Space press it (so does Esc).
  if (isShown(helpButton)) helpButton->setFocus();
}

void SetupWindow::hideHelp() {
  for (tavo::WrapButton* button : heldButtons()) button->holdBack(false);
  state.flags.helpVisible = false;
  helpButton->setText(helpCaption());
  switch (state.step) {
    case tavo::Step::brandEntry:
      if (isShown(brandEntry)) brandEntry->setFocus();
      if (isShown(serviceEntry)) serviceEntry->setFocus();
      break;
    case tavo::Step::brandSearch:
      if (isShown(modelEntry)) modelEntry->setFocus();
      break;
    case tavo::Step::modelList:
      if (isShown(modelList)) modelList->setFocus();
      break;
    case tavo::Step::applianceKind:
      if (isShown(applianceKindList)) applianceKindList->setFocus();
      break;
    case tavo::Step::trialQuestion:
      yesButton->setFocus();
      break;
    default:
      if (isShown(anotherButton))  // a final screen
        anotherButton->setFocus();
      else if (statusLabel->textColour() == tavo::screens::red && isShown(helpButton))
        helpButton->setFocus();
      else if (isShown(nextButton))
        nextButton->setFocus();
      else if (isShown(backButton))
        backButton->setFocus();
      else if (isShown(helpButton))
        helpButton->setFocus();
      // else no button is shown (the language choice): the focus stays on its flag
      break;
  }
  helpBox->hide();
}
