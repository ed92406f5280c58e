/*
 * Answers two questions about a command's arguments, reads numbers within bounds, and lets a
 * command print an error and return its exit code in one statement.
 */
#include "cli/cli_common.h"

#include "cli/cli_options.h"
#include "core/text_bytes.h"

#include <charconv>
#include <ostream>

namespace tavo::cli {

bool wantsHelp(const std::vector<std::string>& args) { return amongOptions(args, {"--help", "-h"}); }

bool wantsTestTone(const std::vector<std::string>& args) { return amongOptions(args, {"--test"}); }

bool parseNumber(std::string_view text, long low, long high, long& value) {
  if (text.empty()) return false;
  long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so "12x" leaves end short of the text
  // and is refused.
  if (ec != std::errc{} || end != text.data() + text.size()) return false;
  if (v < low || v > high) return false;
  // Reached on success alone: after a failure the caller's value is unchanged.
  value = v;
  return true;
}

int fail(const Invocation& inv, int code, std::string_view message) {
  *inv.err << "tavo: " << escapedForTerminal(message) << '\n';
  return code;
}

}  // namespace tavo::cli
