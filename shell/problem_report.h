// The window's one line on standard error: what went wrong beside what the
// user is shown (a file that cannot be read, a code set without an image).
#pragma once

#include <string_view>

namespace tavo {

// Writes "tavo-setup: " and line to standard error, each byte a terminal could
// take for a control escaped (a name from the database or a folder may hold one).
void reportProblem(std::string_view line);

}  // namespace tavo
