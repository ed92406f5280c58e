// The screens of the brand and model search and of the transfer, each working
// on the window. The step machine opens them and acts on what they report.
#pragma once

#include "shell/step_machine.h"

class SetupWindow;

void showBrandEntry(SetupWindow& window);                // step 2
tavo::StepEvent searchBrand(SetupWindow& window);        // step 3
tavo::StepEvent showModelList(SetupWindow& window);      // step 4
void onModelSelected(SetupWindow& window);               // a selection in the model list
void showModelDetails(SetupWindow& window);              // step 5
tavo::StepEvent prepareTransfer(SetupWindow& window);    // step 6
void sendOverUsb(SetupWindow& window);                   // step 7
tavo::StepEvent playTransferSound(SetupWindow& window);  // step 10

// Model not listed: the brand's code sets tried one after another.
void onModelNotListed(SetupWindow& window);               // the button on the model list
tavo::StepEvent showApplianceKinds(SetupWindow& window);  // step 12
void onApplianceKindSelected(SetupWindow& window);        // a selection in the list of kinds
void showCodeSetTrial(SetupWindow& window);               // step 13
// After a transfer: the question when a code set was being tried and reached the remote.
tavo::StepEvent afterTrialTransfer(SetupWindow& window, tavo::StepEvent transferred);
void showTrialQuestion(SetupWindow& window);            // step 14
void onTrialAnswer(SetupWindow& window, bool answers);  // Yes or No
void showTrialWorked(SetupWindow& window);              // step 15
