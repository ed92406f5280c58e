// tavo codes: the code sets of a brand's models, most used first.
#include <optional>
#include <ostream>

#include "cli/brand_args.h"
#include "cli/cli_options.h"

namespace tavo::cli {

namespace {

// cmdCodes prints brandArgHelp between this text and codesOptions; the empty line at the end sets
// it apart.
constexpr std::string_view codesHelp =
    "Usage: tavo [-C DIR] codes BRAND [--category N]\n"
    "\n"
    "Lists the code sets that the models of BRAND and of its linked brand use, one\n"
    "a line, the one most models use first (then the lower code number):\n"
    "  CODE<TAB>CATEGORY<TAB>MODELS<TAB>EXAMPLE\n"
    "CODE the code number, CATEGORY its category number (a line of zelr2.dat,\n"
    "counting from 0), MODELS how many of the brand's models use it and EXAMPLE\n"
    "the name of the first of them. These are the code sets to try, in this\n"
    "order, when a model is not listed (tavo try does it).\n"
    "\n";

constexpr std::string_view codesOptions =
    "  --category N only the code sets of category N, counting only its models.\n"
    "\n"
    "Exit status: 0 listed; 1 the brand has no code set (in that category), or\n"
    "no brand has that name (the closest are listed on standard error); 2 bad\n"
    "arguments, every brand (0 or an empty name), or a missing data file.\n";

}  // namespace

// Help is answered before the arguments are parsed, so it needs no BRAND.
int cmdCodes(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << codesHelp << brandArgHelp << codesOptions;
    return exitOk;
  }
  // Being optional, it tells an empty BRAND, which goes on to codeSetsToTry, from none at all,
  // which is refused below.
  std::optional<std::string> brand;
  std::optional<std::uint8_t> category;
  OptionWalk walk;
  for (std::size_t i = 0; i < inv.args.size(); ++i) {
    const std::string& arg = inv.args[i];
    if (walk.endsOptions(arg)) continue;
    // Empty after "--", so in "codes -- -x" the word -x fails both option tests and becomes the
    // BRAND.
    const std::string_view option = walk.option(arg);
    if (option == "--category") {
      // arg still refers to the --category word after ++i, so messages name the option. With no
      // word after it, parseCategory gets an empty text. A second --category is reported as given
      // twice even if its number is bad, because takeOnce looks at the slot first.
      if (auto taken = takeOnce(category, arg, parseCategory(i + 1 < inv.args.size() ? inv.args[++i] : ""));
          !taken)
        return fail(inv, exitUsage, taken.reason());
    } else if (option.size() > 1 && option[0] == '-') {
      return fail(inv, exitUsage, "unknown option '" + arg + "' (see tavo codes --help)");
    } else if (brand) {
      return fail(inv, exitUsage, "codes takes one BRAND (quote a name that holds spaces)");
    } else {
      brand = arg;
    }
  }
  if (!brand) return fail(inv, exitUsage, "codes needs a BRAND (see tavo codes --help)");
  const auto found = codeSetsToTry(inv, *brand, category, "codes");
  // The error carries the exit code to return.
  if (!found) return found.error().exitCode;
  // int{} keeps a one-byte category from being written as a character: category 9 would come out
  // as a tab.
  for (const auto& set : found->codeSets)
    *inv.out << set.codeNumber.value() << '\t' << int{set.categoryIndex} << '\t' << set.models << '\t'
             << set.example << '\n';
  return exitOk;
}

}  // namespace tavo::cli
