// Steps 4 and 5: the model list with its search, a selection in it, and the
// model details with the code set found for the model.
#pragma once

#include "shell/screens.h"  // showModelList, List1_Click, showModelDetails
