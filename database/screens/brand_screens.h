// Steps 2 and 3: the brand entry in Combo1, and the brand search that fixes
// the brand and opens the model entry, or offers the close brands back at step 2.
#pragma once

#include "shell/screens.h"  // showBrandEntry, searchBrand
