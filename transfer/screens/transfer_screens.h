// Steps 6 and 7: the transfer preparation (interface search, image, transfer
// sound, the path chosen) and the transfer over the USB interface with its result.
#pragma once

#include "shell/screens.h"  // prepareTransfer, sendOverUsb

#include <cstdint>
#include <vector>

class Form1;

namespace tavo::screens {

// Label1: message 13, a line break, the code number in four digits; shown.
void showCodeCaption(Form1& form);

// True when characters 2 and 3 of the feature block hold a timer value.
bool hasTimer(const std::vector<std::uint8_t>& featureBlock);

}  // namespace tavo::screens
