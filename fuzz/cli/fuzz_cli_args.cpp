// Hostile command lines for tavo: the arguments are the input split at NUL
// bytes. The switches of image, sound and send are parsed with every switch
// allowed; brand, models and model run on the sample database. Nothing may
// crash, and every refusal is an exit code with a message.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_common.h"
#include "cli/code_args.h"
#include "fuzz/fuzz_check.h"

namespace {

std::vector<std::string> argumentsOf(std::string_view input) {
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start <= input.size() && args.size() < 16) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    args.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int which = data[0] % 4;
  const auto args = argumentsOf(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  long number = 0;
  if (tavo::cli::parseNumber(args[0], -5, 5000, number)) check(number >= -5 && number <= 5000);
  (void)tavo::cli::wantsHelp(args);

  std::ostringstream out;
  std::ostringstream err;
  const tavo::cli::Invocation inv{TAVO_SAMPLE_DATA, args, &out, &err};
  int code = 0;
  switch (which) {
    case 0: {
      const auto parsed = tavo::cli::parseCodeArgs(args, "image", tavo::cli::CodeSwitches{true, true, true});
      if (parsed) check(parsed->code.has_value() != parsed->file.has_value());
      if (parsed && parsed->code) check(*parsed->code >= 0 && *parsed->code <= 32767);
      return 0;
    }
    case 1:
      code = tavo::cli::cmdBrand(inv);
      break;
    case 2:
      code = tavo::cli::cmdModels(inv);
      break;
    default:
      code = tavo::cli::cmdModel(inv);
      break;
  }
  check(code >= 0 && code <= 3);
  if (code == tavo::cli::exitUsage) check(!err.str().empty());
  return 0;
}
