// The help box, opened and closed by Help and F1, closed by Esc.
#include "shell/setup_window.h"

using tavo::Msg;

void SetupWindow::onHelp() {
  if (state().flags.helpVisible)
    hideHelp();
  else
    showHelp();
}

QString SetupWindow::helpCaption() const {
  return message(state().flags.helpVisible ? Msg::closeHelp : Msg::help);
}

// The buttons of the text area and Back and Next: held back while the box is open.
std::vector<tavo::WrapButton*> SetupWindow::heldButtons() {
  return {backButton, nextButton, anotherButton,    notListedButton,
          yesButton,  noButton,   checkSoundButton, testVolumeButton};
}

// Back, Next and the text area's buttons are held back while the box is open: whatever the screen under it
// does with them (a flag clicked, a value typed, another screen opened) is what
// closing the box brings back.
void SetupWindow::showHelp() {
  for (tavo::WrapButton* button : heldButtons()) button->holdBack(true);
  wizard_.setHelpVisible(true);
  helpButton->setText(helpCaption());
  helpBox->show();
  helpBox->raise();
  // Help closes the box: Enter and Space press it (so does Esc).
  if (isShown(helpButton)) helpButton->setFocus();
}

void SetupWindow::hideHelp() {
  for (tavo::WrapButton* button : heldButtons()) button->holdBack(false);
  wizard_.setHelpVisible(false);
  helpButton->setText(helpCaption());
  focusScreen();
  helpBox->hide();
}
