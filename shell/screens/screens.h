// The screens of the brand and model search and of the transfer, each working
// on the window. The step machine calls them.
#pragma once

class Form1;

void showBrandEntry(Form1& form);     // step 2
void searchBrand(Form1& form);        // step 3
void showModelList(Form1& form);      // step 4
void List1_Click(Form1& form);        // a selection in the model list
void showModelDetails(Form1& form);   // step 5
void prepareTransfer(Form1& form);    // step 6
void sendOverUsb(Form1& form);        // step 7
void playTransferSound(Form1& form);  // step 10
