// The doctor's findings: one line a check and a summary for people, or one
// JSON object with stable keys for support scripts.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/doctor_checks.h"

namespace tavo::cli {

// "ok<TAB>NAME<TAB>FOUND", "note<TAB>NAME<TAB>FOUND<TAB>fix: FIX" or
// "problem<TAB>NAME<TAB>FOUND<TAB>fix: FIX" for each check, then
// "summary<TAB>all N checks ok" (", K notes") or "summary<TAB>P problems in N checks".
void printDoctorText(std::ostream& out, const std::vector<CheckResult>& checks);

// {"ok": BOOL, "problems": P, "checks": [{"name", "status" ("ok", "note" or "problem"),
// "found", "fix", "facts": {...}}, ...]}
void printDoctorJson(std::ostream& out, const std::vector<CheckResult>& checks);

// Prints the findings as text or JSON; exit 0 when every check is ok, 1 otherwise.
int reportDoctor(std::ostream& out, const std::vector<CheckResult>& checks, bool json);

}  // namespace tavo::cli
