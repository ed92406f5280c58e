// The user's desktop folder, the start folder of the code-file choice.
#pragma once

#include <QString>

namespace tavo {

// The desktop folder when the system names one that exists, else the home folder.
QString desktopFolder();

}  // namespace tavo
