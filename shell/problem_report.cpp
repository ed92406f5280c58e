/*
 * Sends one escaped, prefixed line to standard error and flushes it at once.
 */
#include "shell/problem_report.h"

#include "core/text_bytes.h"

#include <iostream>

namespace tavo {

void reportProblem(std::string_view line) {
  std::cerr << "tavo-setup: " << escapedForTerminal(line) << '\n' << std::flush;
}

}  // namespace tavo
