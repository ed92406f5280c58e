// tavo brand, tavo models, tavo model: the brand and model search of the
// code database, one tab-separated record a line.
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/cp1252.h"
#include "cli/brand_args.h"
#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "database/brand_search.h"
#include "database/brand_table.h"
#include "database/code_sets.h"
#include "database/entry_text.h"
#include "database/model_details.h"
#include "database/model_records.h"
#include "database/model_search.h"

namespace tavo::cli {

namespace {

// Answers three read-only queries on the code database: brands by name, models by brand and name,
// and one model record by number. The commands share one shape: the words are sorted into options
// and operands, checked, and only then are data files read, starting with the brand table that all
// three need. Typed names are converted to the database's one-byte characters before they are
// compared. Bad arguments and unreadable data files both end with status 2, which leaves status 1
// for a search that found nothing.
constexpr std::string_view brandHelp =
    "Usage: tavo [-C DIR] brand TEXT\n"
    "       tavo [-C DIR] brand --list\n"
    "       tavo [-C DIR] brand -- TEXT   (a TEXT that starts with --)\n"
    "\n"
    "Looks TEXT up among the brand names of zelr3.dat, without its leading and\n"
    "trailing spaces and in capitals (quote a name that holds spaces).\n"
    "  exact hit:   brand<TAB>NUMBER<TAB>NAME<TAB>LINKED\n"
    "  empty TEXT:  brand<TAB>0<TAB><TAB>0 (every brand)\n"
    "  otherwise:   candidate<TAB>DISTANCE<TAB>NUMBER<TAB>NAME for each brand whose\n"
    "               edit distance d to TEXT has d * d below the length of TEXT,\n"
    "               nearest first\n"
    "With --list: every brand, NUMBER<TAB>NAME, the name without trailing spaces.\n"
    "\n"
    "Exit status: 0 found, 1 no brand close enough (said on standard error), 2 bad\n"
    "arguments, no database found, or a missing or unreadable data file.\n";

constexpr std::string_view modelsHelp =
    "Usage: tavo [-C DIR] models BRAND QUERY\n"
    "\n"
    "Lists the models of zelr1.dat that belong to BRAND or to its linked brand\n"
    "(0 or an empty name: every brand) and whose name, without hyphens, full stops,\n"
    "spaces and slashes, equals QUERY (score 0), contains it (score 1) or is\n"
    "close to it (edit distance + 1); at most 200, best first:\n"
    "  RECORD<TAB>SCORE<TAB>NAME (the stored name, separators kept)\n"
    "QUERY is taken without leading and trailing spaces, in capitals, and needs\n"
    "at least 2 characters.\n"
    "\n";

constexpr std::string_view modelsExit =
    "\n"
    "Exit status: 0 found, 1 nothing found or no brand of that name, 2 bad\n"
    "arguments or a missing or unreadable data file.\n";

constexpr std::string_view modelHelp =
    "Usage: tavo [-C DIR] model RECORD\n"
    "\n"
    "Shows model record RECORD of zelr1.dat and its code set from zelr8.dat:\n"
    "  KEY<TAB>BRAND<TAB>LABEL<TAB>CATEGORY<TAB>SUFFIX<TAB>CODENUMBER<TAB>CODECATEGORY\n"
    "KEY the model key; BRAND the name of the record's own brand (empty when it\n"
    "has none); LABEL the category label message, 10 or 11; CATEGORY the model's\n"
    "category number; SUFFIX its suffix letter or empty; CODENUMBER the code set\n"
    "(0 when there is none) and CODECATEGORY the code set's category number.\n"
    "\n"
    "Exit status: 0 shown, 2 bad arguments, no such record, or a missing or\n"
    "unreadable data file.\n";

int help(const Invocation& inv, std::string_view text) {
  *inv.out << text;
  return exitOk;
}

// Takes the whole result so that one function serves results of different value types. It must be
// called only for a failed read, whose reason it prints.
template <class T>
int fileProblem(const Invocation& inv, const DataFileResult<T>& read) {
  return fail(inv, exitUsage, read.reason());
}

// The words of a command line that takes no option but those given: "--"
// once ends the options, so that a word after it may start with a hyphen.
struct Words {
  // In the order typed and still with their hyphens, so the first one can be quoted in a message.
  std::vector<std::string> options;
  std::vector<std::string> operands;
};

// Only words longer than two characters that start with "--" count as options. A text such as "-x"
// or "-" is therefore an operand and can be searched for without a "--" before it.
Words sortWords(const std::vector<std::string>& args) {
  Words words;
  OptionWalk walk;
  for (const std::string& arg : args) {
    // The "--" that ends the options is dropped here and lands in neither list.
    if (walk.endsOptions(arg)) continue;
    const std::string_view option = walk.option(arg);
    if (option.size() > 2 && option.rfind("--", 0) == 0)
      words.options.push_back(arg);
    else
      words.operands.push_back(arg);
  }
  return words;
}

// Commands call this after taking out the options they know, so whatever is left is unknown. Only
// the first such option is named.
Status<> noOptions(const Words& words, std::string_view command) {
  if (words.options.empty()) return Done{};
  return tavo::fail("unknown option '" + words.options[0] + "' (see tavo " + std::string(command) +
                    " --help)");
}

struct BrandArgs {
  bool list = false;
  std::string text;  // when not list
};

// Looks for --list at the front of the options, removes it and leaves the rest to noOptions. So
// "--list --list" is reported as given twice, and "--list --foo" as the unknown option --foo.
Result<BrandArgs> parseBrandArgs(const std::vector<std::string>& args) {
  Words words = sortWords(args);
  BrandArgs a;
  if (!words.options.empty() && words.options[0] == "--list") {
    a.list = true;
    // Removed so that noOptions does not report it as unknown; the next line then sees a possible
    // second --list at the front.
    words.options.erase(words.options.begin());
    if (!words.options.empty() && words.options[0] == "--list") return tavo::fail("--list given twice");
  }
  if (auto none = noOptions(words, "brand"); !none) return tavo::fail(none.reason());
  if (a.list) {
    if (!words.operands.empty()) return tavo::fail("--list takes no TEXT (see tavo brand --help)");
    return a;
  }
  // Counts operands, not characters: an empty quoted TEXT is one operand and passes, standing for
  // every brand, while a missing TEXT is refused.
  if (words.operands.size() != 1) return tavo::fail("brand needs one TEXT (see tavo brand --help)");
  a.text = words.operands[0];
  return a;
}

// Returned by parseModelsArgs only when the query has the minimum length, so cmdModels searches
// without checking it again.
struct ModelsArgs {
  std::string brand;
  std::string query;  // in capitals, without separators
};

Result<ModelsArgs> parseModelsArgs(const std::vector<std::string>& args) {
  const Words words = sortWords(args);
  if (auto none = noOptions(words, "models"); !none) return tavo::fail(none.reason());
  if (words.operands.size() != 2) return tavo::fail("models needs BRAND and QUERY (see tavo models --help)");
  // Only the query is brought into the database's form here. The brand stays as typed, since
  // chooseBrand works on the user's own text.
  ModelsArgs a{words.operands[0], entryText(toCp1252(words.operands[1]))};
  if (a.query.size() < minModelQueryLength)
    return tavo::fail("QUERY needs at least 2 characters (see tavo models --help)");
  return a;
}

// Accepts a whole record number from 1 up to the largest 32-bit value. Whether such a record
// exists is known only after the file has been read, so cmdModel reports that case.
Result<std::int32_t> parseModelArgs(const std::vector<std::string>& args) {
  const Words words = sortWords(args);
  if (auto none = noOptions(words, "model"); !none) return tavo::fail(none.reason());
  if (words.operands.size() != 1) return tavo::fail("model needs one RECORD (see tavo model --help)");
  long record = 0;
  // The upper limit makes the cast below lossless where long has 64 bits: 2147483648 is refused
  // instead of turning negative.
  if (!parseNumber(words.operands[0], 1, std::numeric_limits<std::int32_t>::max(), record))
    return tavo::fail("RECORD must be a record number from 1 (see tavo model --help)");
  return static_cast<std::int32_t>(record);
}

}  // namespace

// Has three kinds of result: one brand, every brand, or a list of candidates. Finding candidates
// counts as success (status 0); only an empty list gives status 1.
int cmdBrand(const Invocation& inv) {
  if (wantsHelp(inv.args)) return help(inv, brandHelp);
  const auto a = parseBrandArgs(inv.args);
  if (!a) return fail(inv, exitUsage, a.reason());
  const auto table = loadBrandTable(inv.dataDir);
  if (!table) return fileProblem(inv, table);
  if (a->list) {
    // Brand numbers start at 1 and include brandCount itself; 0 is kept for "every brand".
    for (std::int32_t b = 1; b <= table->brandCount; ++b) {
      std::string name = brandNameOf(*table, b);
      // For "AB  " the last non-space is at 1, so erasing starts at 2 and leaves "AB". For a name
      // of spaces only, the search gives npos, and npos + 1 wraps to 0, which empties the name.
      name.erase(name.find_last_not_of(' ') + 1);
      *inv.out << b << '\t' << name << '\n';
    }
    return exitOk;
  }
  // Typed text is UTF-8; the database counts one byte a character.
  const auto found = searchBrand(inv.dataDir, *table, toCp1252(a->text));
  if (!found) return fileProblem(inv, found);
  const BrandSearchResult& result = *found;
  auto& out = *inv.out;
  // Two things are tested at once: that the search settled on a brand at all, and that it is a
  // single one. The pointer is null in both other cases, which the lines below tell apart.
  if (const auto* one = result.brand ? std::get_if<OneBrand>(&*result.brand) : nullptr) {
    out << "brand\t" << one->brandNumber << '\t' << result.brandName << '\t' << one->linkedBrand << '\n';
    return exitOk;
  }
  if (result.brand) {  // every brand
    out << "brand\t0\t\t0\n";
    return exitOk;
  }
  for (const auto& c : result.candidates)
    out << "candidate\t" << c.distance << '\t' << c.brandNumber << '\t' << c.name << '\n';
  // The loop above printed nothing in this case, so standard output stays empty and the user's own
  // spelling is quoted on standard error.
  if (result.candidates.empty())
    return fail(inv, exitFailed, "no brand is close enough to \"" + a->text + "\"");
  return exitOk;
}

// Runs the same brand choice and model search as the program command, but prints the scored list
// instead of insisting on one exact hit.
int cmdModels(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << modelsHelp << brandArgHelp << modelsExit;
    return exitOk;
  }
  const auto a = parseModelsArgs(inv.args);
  if (!a) return fail(inv, exitUsage, a.reason());

  const auto table = loadBrandTable(inv.dataDir);
  if (!table) return fileProblem(inv, table);
  // A brand of 0 or an empty name is allowed and widens the search to all brands.
  const auto brand = chooseBrand(inv, *table, a->brand, "models", EveryBrandArg::allowed);
  if (!brand) return brand.error().exitCode;
  const auto found = searchModels(inv.dataDir, a->query, brand->brand, table->brandCount);
  if (!found) return fileProblem(inv, found);
  const ModelSearchResult& result = *found;
  for (const auto& e : result.list) *inv.out << e.record << '\t' << e.score << '\t' << e.name << '\n';
  // An empty list is told by the exit status alone; no message is printed here.
  return result.list.empty() ? exitFailed : exitOk;
}

// Reads one record, derives its details with the brand table, and looks up the code set by the
// model key from those details, so the key printed is the key searched for. The category goes
// through int{} because a byte-sized type would be streamed as a character.
int cmdModel(const Invocation& inv) {
  if (wantsHelp(inv.args)) return help(inv, modelHelp);
  const auto recordNumber = parseModelArgs(inv.args);
  if (!recordNumber) return fail(inv, exitUsage, recordNumber.reason());

  const auto table = loadBrandTable(inv.dataDir);
  if (!table) return fileProblem(inv, table);
  const auto record = readModelRecord(inv.dataDir, *recordNumber);
  // Tested before the general failure below, which would also catch it, so that the message can
  // name the record asked for. Both cases end with status 2.
  if (problemOf(record) == DataFileProblem::noSuchRecord)
    return fail(inv, exitUsage, record.error().fileName + " has no record " + std::to_string(*recordNumber));
  if (!record) return fileProblem(inv, record);
  const ModelDetails details = modelDetails(*record, *table, {});
  const auto found = lookupCodeSet(inv.dataDir, details.modelKey);
  if (!found) return fileProblem(inv, found);
  // A model without a code set shows code number 0 and category 0.
  const std::optional<CodeSet>& codeSet = *found;
  *inv.out << details.modelKey << '\t' << details.brandName << '\t' << details.labelMessage << '\t'
           << int{details.category} << '\t' << details.suffix << '\t'
           << (codeSet ? codeSet->codeNumber.value() : 0) << '\t' << (codeSet ? codeSet->categoryIndex : 0)
           << '\n';
  return exitOk;
}

}  // namespace tavo::cli
