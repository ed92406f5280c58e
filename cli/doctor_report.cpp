/*
 * Prints a finished list of check results as tab-separated lines or as one JSON object, and turns
 * it into an exit code. reportDoctor picks the format; both printers and the exit code count
 * problems with the same helper, so they cannot disagree. The results are only read, in the order
 * they come.
 */
#include "cli/doctor_report.h"

#include "cli/cli_common.h"
#include "core/text_bytes.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace tavo::cli {

namespace {

// Notes have ok set, so they are not counted here and do not change the exit code.
std::size_t problemCount(const std::vector<CheckResult>& checks) {
  return static_cast<std::size_t>(
      std::count_if(checks.begin(), checks.end(), [](const auto& c) { return !c.ok; }));
}

std::size_t noteCount(const std::vector<CheckResult>& checks) {
  return static_cast<std::size_t>(
      std::count_if(checks.begin(), checks.end(), [](const auto& c) { return c.note; }));
}

// A failed check is a "problem" even if its note flag is set, because ok is tested first.
std::string_view statusOf(const CheckResult& c) { return !c.ok ? "problem" : c.note ? "note" : "ok"; }

// Tabs and line breaks would split a record of the text output, and escape
// sequences in a folder name or a variable would reach the terminal.
std::string oneField(std::string_view text) { return escapedForTerminal(text); }

void printFact(std::ostream& out, const FactValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    out << jsonString(*text);
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    out << (*flag ? "true" : "false");
  } else if (const auto* number = std::get_if<long>(&value)) {
    out << *number;
  } else {
    // The list is the one alternative left. A new type in FactValue needs a branch above, or
    // std::get throws here.
    const auto& list = std::get<std::vector<std::string>>(value);
    out << '[';
    for (std::size_t i = 0; i < list.size(); ++i) out << (i ? ", " : "") << jsonString(list[i]);
    out << ']';
  }
}

}  // namespace

void printDoctorText(std::ostream& out, const std::vector<CheckResult>& checks) {
  for (const CheckResult& c : checks) {
    // The name is one of the fixed words the checks use, so only the found and fix texts are
    // escaped.
    out << statusOf(c) << '\t' << c.name << '\t' << oneField(c.found);
    // An ok line without a fix has three fields, not four with an empty one.
    if (!c.fix.empty()) out << "\tfix: " << oneField(c.fix);
    out << '\n';
  }
  const std::size_t problems = problemCount(checks);
  const std::size_t notes = noteCount(checks);
  // Notes are mentioned only when nothing failed: six checks with one note give "all 6 checks ok,
  // 1 note".
  if (problems == 0)
    out << "summary\tall " << checks.size() << " checks ok"
        << (notes == 0   ? ""
            : notes == 1 ? ", 1 note"
                         : ", " + std::to_string(notes) + " notes")
        << '\n';
  else
    out << "summary\t" << problems << (problems == 1 ? " problem" : " problems") << " in " << checks.size()
        << " checks\n";
}

// Unlike the text output, "fix" is written even when it is empty, so each check has the same keys.
void printDoctorJson(std::ostream& out, const std::vector<CheckResult>& checks) {
  const std::size_t problems = problemCount(checks);
  out << "{\n  \"ok\": " << (problems == 0 ? "true" : "false") << ",\n  \"problems\": " << problems
      << ",\n  \"checks\": [";
  // The comma goes before each entry but the first, so an empty list still gives a valid array.
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const CheckResult& c = checks[i];
    out << (i ? "," : "") << "\n    {\"name\": " << jsonString(c.name) << ", \"status\": \"" << statusOf(c)
        << "\", \"found\": " << jsonString(c.found) << ", \"fix\": " << jsonString(c.fix)
        << ",\n     \"facts\": {";
    for (std::size_t f = 0; f < c.facts.size(); ++f) {
      out << (f ? ", " : "") << jsonString(c.facts[f].key) << ": ";
      printFact(out, c.facts[f].value);
    }
    out << "}}";
  }
  out << "\n  ]\n}\n";
}

// The exit code depends on the checks alone and is the same for either format.
int reportDoctor(std::ostream& out, const std::vector<CheckResult>& checks, bool json) {
  if (json)
    printDoctorJson(out, checks);
  else
    printDoctorText(out, checks);
  return problemCount(checks) == 0 ? exitOk : exitFailed;
}

}  // namespace tavo::cli
