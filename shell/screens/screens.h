// The screens of the brand and model search and of the transfer, each working
// on the window. The step machine opens them and acts on what they report.
#pragma once

#include "shell/step_machine.h"

class SetupWindow;

void showBrandEntry(SetupWindow& form);                  // step 2
tavo::StepEvent searchBrand(SetupWindow& form);          // step 3
tavo::StepEvent showModelList(SetupWindow& form);        // step 4
void onModelSelected(SetupWindow& form);                     // a selection in the model list
void showModelDetails(SetupWindow& form);                // step 5
tavo::StepEvent prepareTransfer(SetupWindow& form);      // step 6
void sendOverUsb(SetupWindow& form);                     // step 7
tavo::StepEvent playTransferSound(SetupWindow& form);   // step 10
