// The screens of the brand and model search and of the transfer, each working
// on the window. The step machine opens them and acts on what they report.
#pragma once

#include "shell/step_machine.h"

class Form1;

void showBrandEntry(Form1& form);                  // step 2
tavo::StepEvent searchBrand(Form1& form);          // step 3
tavo::StepEvent showModelList(Form1& form);        // step 4
void List1_Click(Form1& form);                     // a selection in the model list
void showModelDetails(Form1& form);                // step 5
tavo::StepEvent prepareTransfer(Form1& form);      // step 6
void sendOverUsb(Form1& form);                     // step 7
tavo::StepEvent playTransferSound(Form1& form);   // step 10
