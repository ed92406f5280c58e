// Step 10: the transfer sound played, and the screen after it, whose Back
// leads through the preparation to the same sound again.
#pragma once

#include "shell/screens.h"  // playTransferSound
