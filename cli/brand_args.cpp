/*
 * Turns the brand typed on the command line into a brand choice, and that choice into the code
 * sets to try. codeSetsToTry loads the brand table, has chooseBrand resolve the text and then
 * gathers the code sets, in one category if asked. Both report a problem on the error stream at
 * once and return a Stopped with the exit status, so a caller has only to pass that status on.
 * parseCategory writes nothing and returns its reason as text.
 */
#include "cli/brand_args.h"

#include <algorithm>
#include <ostream>

#include "catalogue/cp1252.h"
#include "database/brand_search.h"

namespace tavo::cli {

const std::string_view brandArgHelp =
    "  BRAND        a brand number (as tavo brand prints it) or a brand name, found\n"
    "               as the window's brand entry finds it: exactly, in any case;\n"
    "               otherwise the similar brands are listed on standard error.\n";

namespace {

// The unqualified fail takes the message and gives the exit status; tavo::fail wraps that status
// as a failed Result.
Failed<Stopped> stop(const Invocation& inv, int code, std::string_view message) {
  return tavo::fail(Stopped{fail(inv, code, message)});
}

// Digits only: "-1" and "5 " are looked up as names, and so is the empty text. A brand whose name
// is all digits can be chosen only by its number.
bool isNumber(const std::string& text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Result<ChosenBrand, Stopped> chooseBrand(const Invocation& inv, const BrandTable& table,
                                         const std::string& typed, std::string_view command,
                                         EveryBrandArg every) {
  // Starts as every brand, which is what number 0 and a search that yields EveryBrand leave in
  // place.
  ChosenBrand chosen{EveryBrand{}, {}};
  if (isNumber(typed)) {
    long number = 0;
    if (!parseNumber(typed, 0, table.brandCount, number))
      return stop(inv, exitUsage,
                  "there is no brand " + typed + "; brand numbers run from 1 to " +
                      std::to_string(table.brandCount) + " (see tavo " + std::string(command) + " --help)");
    // Brand number 0 is every brand.
    const auto brandNumber = static_cast<std::int32_t>(number);
    chosen.name = brandNameOf(table, brandNumber);
    if (brandNumber != 0) {
      // A number skips the search, so the linked brand, which a search result already carries in
      // its OneBrand, has to be read here.
      const auto linked = readLinkedBrand(inv.dataDir, brandNumber);
      if (!linked) return stop(inv, exitUsage, linked.reason());
      chosen.brand = OneBrand{brandNumber, *linked};
    }
  } else {
    // Typed text is UTF-8; the database counts one byte a character.
    const auto found = searchBrand(inv.dataDir, table, toCp1252(typed));
    if (!found) return stop(inv, exitUsage, found.reason());
    // No brand here means the search worked but nothing matched exactly, hence exitFailed and not
    // exitUsage.
    if (!found->brand) {
      if (found->candidates.empty())
        return stop(inv, exitFailed, "no brand is named \"" + typed + "\", nor is any close to it");
      *inv.err << "tavo: no brand is named \"" << typed << "\"; the closest are:\n";
      for (const auto& c : found->candidates) *inv.err << c.brandNumber << '\t' << c.name << '\n';
      // Built directly and not through stop, because the list above is already the message.
      return tavo::fail(Stopped{exitFailed});
    }
    if (std::holds_alternative<OneBrand>(*found->brand)) chosen = {*found->brand, found->brandName};
  }
  // Tested after both branches, so that 0 and a name search ending in every brand are refused
  // alike.
  if (std::holds_alternative<EveryBrand>(chosen.brand) && every == EveryBrandArg::refused)
    return stop(inv, exitUsage,
                "give one brand: every brand together has far too many code sets to try (see tavo " +
                    std::string(command) + " --help)");
  return chosen;
}

Result<BrandCodeSets, Stopped> codeSetsToTry(const Invocation& inv, const std::string& typed,
                                             std::optional<std::uint8_t> category, std::string_view command) {
  const auto table = loadBrandTable(inv.dataDir);
  if (!table) return stop(inv, exitUsage, table.reason());
  // Refusing every brand is what makes the std::get<OneBrand> below valid; with
  // EveryBrandArg::allowed it could throw.
  const auto brand = chooseBrand(inv, *table, typed, command, EveryBrandArg::refused);
  if (!brand) return tavo::fail(brand.error());
  auto found = brandCodeSets(inv.dataDir, std::get<OneBrand>(brand->brand), category);
  if (!found) return stop(inv, exitUsage, found.reason());
  if (found->codeSets.empty()) {
    // Drops the blanks at the end of the stored name for the messages: "ABC  " becomes "ABC". For
    // a name of blanks only, npos + 1 wraps to 0 and the result is empty.
    const std::string name = brand->name.substr(0, brand->name.find_last_not_of(' ') + 1);
    if (found->models == 0) return stop(inv, exitFailed, "brand " + name + " has no models");
    // The category is to blame only if some model does have a code set: with 5 models, 3 of them
    // without one, this message is given; with all 5 without one, the next. A brand with no models
    // must be caught before this, as 0 < 0 would lead to the last message.
    if (category && found->withoutCodeSet < found->models)
      return stop(inv, exitFailed,
                  "no code set of brand " + name + " has category " + std::to_string(int{*category}));
    return stop(inv, exitFailed, "no model of brand " + name + " has a code set");
  }
  return std::move(found).value();
}

Result<std::uint8_t> parseCategory(std::string_view text) {
  long value = 0;
  if (!parseNumber(text, 0, 255, value))
    return tavo::fail("--category needs a category number from 0 to 255");
  // The limits given to parseNumber make this cast lossless.
  return static_cast<std::uint8_t>(value);
}

}  // namespace tavo::cli
