#include "shell/screens/screens.h"

#include "shell/screens/screen_common.h"
#include "shell/Form1.h"
#include "builder/image_format.h"

using namespace tavo::screens;

void playTransferSound(Form1& form) {
  form.Command1->hide();
  form.Command3->hide();
  showCodeCaption(form);
  showWaitNotice(form, 33);

  form.audiostore->creasuono(form.pumpEvents());  // the window does not answer meanwhile
  if (isClosing(form)) return;

  form.Command1->setText(form.message(7));
  form.Command2->setText(form.message(6));
  QString status = form.message(99);
  QString help = form.joinMessages(97, 98);
  if (tavo::hasTimer(form.state.featureBlock)) {
    status += lineBreak + form.message(61);
    help += lineBreak + form.message(105);
  }
  form.Label3->setTextColour(blue);
  form.Label3->setText(status);
  form.Text1->setText(help);
  form.Command1->show();
  form.Command2->show();
  form.Command3->show();
  form.Command2->setFocus();
  repaint(form);
}
