// The step machine behind Back, Next and the double clicks.
#include "shell/Form1.h"

#include "shell/numeric_text.h"
#include "shell/screens/screens.h"

void Form1::showStep() {
  clearDrawnTexts();
  Command1->show();
  Command2->hide();
  Command3->show();
  Combo1->hide();
  Label3->hide();
  tavo::setTop(Label3, 2040);
  Label3->setTextColour(Qt::black);
  tavo::setWidth(Label3, 4500);
  for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Dir1, File1, Image1,
                                                     Image2, Image3})
    w->hide();

  switch (state.step) {
    case 1:
      showWelcome();
      break;
    case 2:
      showBrandEntry(*this);
      break;
    case 3:
      if (state.serviceChoice == -1) {
        checkServiceChoice();
      } else if (!Text3->text().isEmpty()) {
        state.timerValue = tavo::leadingNumber(Text3->text());
        Text3->clear();
        showBrandEntry(*this);
      } else {
        searchBrand(*this);
      }
      break;
    case 4:
      showModelList(*this);
      break;
    case 5:
      if (state.serviceChoice == -1)
        showWelcome();
      else
        showModelDetails(*this);
      break;
    case 6:
      prepareTransfer(*this);
      break;
    case 7:
      sendOverUsb(*this);
      break;
    case 10:
      playTransferSound(*this);
      break;
    case 8:
    case 11:
      closeWindow();
      break;
    default:
      if (state.step <= 0) closeWindow();
      break;  // 9 and 12 on: the reset screen stays
  }
}

void Form1::Command1_Click() {
  if (state.step == 1) {
    closeWindow();
    return;
  }
  state.step = static_cast<std::int16_t>(state.step - (state.step <= 8 ? 1 : 4));
  setBusyPointer(false);
  showStep();
}

void Form1::Command2_Click() {
  ++state.step;
  showStep();
}

void Form1::List1_dblclick() { Command2_Click(); }

void Form1::file1_dblclick() { Command2_Click(); }
