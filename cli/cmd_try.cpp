// tavo try: the code sets of a brand sent or played one after another, the
// person at the appliance saying after each whether it now answers.
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "builder/image_builder.h"
#include "catalogue/cp1252.h"
#include "cli/brand_args.h"
#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/code_args.h"
#include "cli/image_delivery.h"
#include "cli/stop_signals.h"
#include "core/file_reading.h"
#include "core/text_bytes.h"
#include "database/category_names.h"
#include "database/database_identity.h"
#include "trial/code_set_trial.h"

namespace tavo::cli {

namespace {

constexpr std::string_view tryHelp =
    "Usage: tavo [-C DIR] try BRAND (--send [--simulate] | --play) [--category N]\n"
    "                         [--start K] [--timer N]\n"
    "\n"
    "For a model that is not listed: sends (--send, through the USB interface) or\n"
    "plays (--play, as a sound) the code sets of BRAND one after another, in the\n"
    "order of tavo codes. After each it asks on standard error\n"
    "  Does the appliance answer? [y]es, [n]ext, [q]uit\n"
    "and reads the answer, one a line, from standard input, so a script can pipe\n"
    "them; a line longer than 80 characters is not understood. A transfer that\n"
    "fails says why and asks whether to [r]etry, go on to the [n]ext code set or\n"
    "[q]uit; a code set that cannot be built is skipped with the reason. Between\n"
    "two code sets the database must stay the one they were read from. On\n"
    "standard output, one line a code set tried:\n"
    "  try<TAB>K<TAB>OF<TAB>CODE<TAB>CATEGORY<TAB>MODELS<TAB>EXAMPLE\n"
    "then tavo send's status line (with --send), and at the end\n"
    "  worked<TAB>CODE\n"
    "for the code set that worked.\n"
    "\n";

constexpr std::string_view tryOptions =
    "  --send       send each code set through the USB infrared interface.\n"
    "  --simulate   with --send: a simulated interface with a well-behaved remote.\n"
    "  --play       play each code set as the transfer sound.\n"
    "  --category N only the code sets of category N (see tavo codes).\n"
    "  --start K    begin with the K-th code set of the list, from 1.\n"
    "  --timer N    timer value from 1 to 254, as in tavo send.\n"
    "\n"
    "Exit status: 0 a code set worked; 1 none did, the user quit, the brand has no\n"
    "code set, no brand has that name, or the database was replaced between two\n"
    "code sets; 2 bad arguments, every brand, or a missing data file; 3, 4 and 5\n"
    "as tavo send when the user quits after a failed transfer (--send); 130 (143)\n"
    "stopped by Ctrl-C (SIGTERM).\n";

enum class Route { none, usb, sound };

struct TryArgs {
  std::optional<std::string> brand;
  Route route = Route::none;
  bool simulate = false;
  std::optional<std::uint8_t> category;
  std::optional<long> start;  // from 1
  std::optional<TimerValue> timer;
};

// The value of --start, from 1.
Result<long> parseStart(std::string_view text) {
  long start = 0;
  if (!parseNumber(text, 1, largestCodeNumber, start)) return tavo::fail("--start needs a number from 1");
  return start;
}

Result<TryArgs> parseTryArgs(const std::vector<std::string>& args) {
  TryArgs a;
  OptionWalk walk;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (walk.endsOptions(arg)) continue;
    const std::string_view option = walk.option(arg);
    if (option == "--send" || option == "--play") {
      const Route route = option == "--send" ? Route::usb : Route::sound;
      if (a.route == route) return tavo::fail(arg + " given twice");
      if (a.route != Route::none) return tavo::fail("give --send or --play, not both");
      a.route = route;
    } else if (option == "--simulate") {
      if (a.simulate) return tavo::fail("--simulate given twice");
      a.simulate = true;
    } else if (option == "--category" || option == "--start" || option == "--timer") {
      const std::string value = ++i < args.size() ? args[i] : "";
      const Status<> taken = option == "--category" ? takeOnce(a.category, arg, parseCategory(value))
                             : option == "--start"  ? takeOnce(a.start, arg, parseStart(value))
                                                    : takeOnce(a.timer, arg, parseTimer(value));
      if (!taken) return tavo::fail(taken.reason());
    } else if (option.size() > 1 && option[0] == '-') {
      return tavo::fail("unknown option '" + arg + "'");
    } else if (a.brand) {
      return tavo::fail("try takes one BRAND (quote a name that holds spaces)");
    } else {
      a.brand = arg;
    }
  }
  if (!a.brand) return tavo::fail("try needs a BRAND");
  if (a.route == Route::none) return tavo::fail("give --send or --play");
  if (a.simulate && a.route != Route::usb) return tavo::fail("--simulate goes with --send");
  return a;
}

// The longest answer line taken; of a longer one the rest is passed over unread.
constexpr std::size_t answerLimit = 80;

struct AnswerLine {
  std::string text;   // at most answerLimit characters
  bool whole = true;  // false: the line was longer
};

// The next line of in, bounded; none at the end of the input.
std::optional<AnswerLine> readAnswer(std::istream& in) {
  AnswerLine answer;
  bool any = false;
  for (char c = 0; in.get(c);) {
    any = true;
    if (c == '\n') return answer;
    if (answer.text.size() == answerLimit) {
      answer.whole = false;
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      return answer;
    }
    answer.text += c;
  }
  if (!any) return std::nullopt;
  return answer;
}

// Asks on the error stream until a line starts with one of choices (in any
// case); the end of the input answers 'q'.
char ask(const Invocation& inv, std::string_view question, std::string_view choices) {
  for (;;) {
    *inv.err << question << ' ' << std::flush;
    const auto answer = inv.in != nullptr ? readAnswer(*inv.in) : std::nullopt;
    if (!answer) {
      *inv.err << '\n';
      return 'q';
    }
    // An answer piped in shows after its question.
    if (!inv.inIsTerminal)
      *inv.err << escapedForTerminal(answer->text) << (answer->whole ? "" : "...") << '\n';
    const auto first = answer->text.find_first_not_of(" \t\r");
    if (answer->whole && first != std::string::npos) {
      const char c = static_cast<char>(answer->text[first] | 0x20);
      if (choices.find(c) != std::string_view::npos) return c;
    }
    *inv.err << "The answer is not understood.\n";
  }
}

// stopped is kept apart from quit because a signal ends the command with 130 or 143, and quitting
// ends it with 1.
enum class Trial { transferred, next, quit, stopped };

// How one image's transfer ended; exitCode is the last transfer's.
struct TransferOutcome {
  Trial trial;
  int exitCode;
};

// Sends or plays one image until it goes through, the user goes on or quits.
TransferOutcome transferOnce(const Invocation& inv, const TryArgs& a, std::span<const std::uint8_t> image) {
  for (;;) {
    const int code = a.route == Route::usb ? sendImage(inv, image, a.simulate, ExchangeLog::leftOut)
                                           : playImage(inv, image);
    if (StopSignals::requested()) return {Trial::stopped, code};
    if (code == exitOk) return {Trial::transferred, code};
    switch (ask(inv, "The transfer failed. [r]etry, [n]ext, [q]uit?", "rnq")) {
      case 'r':
        continue;  // again: the same image
      case 'n':
        return {Trial::next, code};
      default:
        return {Trial::quit, code};
    }
  }
}

// The lines that name the code set at place: on standard output for scripts,
// on the error stream for the person at the appliance.
void announce(const Invocation& inv, const std::vector<BrandCodeSet>& sets, std::size_t place,
              const std::vector<std::string>& names) {
  const BrandCodeSet& set = sets[place];
  const int code = set.codeNumber.value();
  *inv.out << "try\t" << place + 1 << '\t' << sets.size() << '\t' << code << '\t' << int{set.categoryIndex}
           << '\t' << set.models << '\t' << set.example << '\n'
           << std::flush;
  *inv.err << "Code set " << place + 1 << " of " << sets.size() << ": " << code << " ("
           << escapedForTerminal(fromCp1252(names[set.categoryIndex])) << "), used by " << set.models
           << (set.models == 1 ? " model: " : " models such as ")
           << escapedForTerminal(fromCp1252(set.example)) << '\n';
}

// Names what the trial passed over, then what it stands at now.
void announceStep(const Invocation& inv, const CodeSetTrial& trial, const std::vector<std::string>& names) {
  for (const SkippedCodeSet& skipped : trial.skipped()) {
    announce(inv, trial.order(), skipped.place, names);
    *inv.err << "Code set " << trial.order()[skipped.place].codeNumber.value()
             << " skipped: " << describe(skipped.reason) << ".\n";
  }
  if (trial.state() == TrialState::ready) announce(inv, trial.order(), trial.attempt().place, names);
}

}  // namespace

int cmdTry(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << tryHelp << brandArgHelp << tryOptions;
    return exitOk;
  }
  const auto parsed = parseTryArgs(inv.args);
  if (!parsed) return fail(inv, exitUsage, parsed.error() + " (see tavo try --help)");
  const TryArgs& a = *parsed;
  // Taken before anything is read: a replacement from here on is noticed.
  const DatabaseIdentity database = identifyDatabase(inv.dataDir);
  const auto found = codeSetsToTry(inv, *a.brand, a.category, "try");
  if (!found) return found.error().exitCode;
  const std::size_t count = found->codeSets.size();
  const std::size_t first = static_cast<std::size_t>(a.start.value_or(1) - 1);
  if (first >= count)
    return fail(inv, exitUsage,
                "--start " + std::to_string(first + 1) + " is past the last of the " + std::to_string(count) +
                    " code sets");
  const auto names = loadCategoryNames(inv.dataDir);
  if (!names) return fail(inv, exitUsage, names.reason());
  const StopSignals stop;  // Ctrl-C ends the trials at once with 130

  const ImageBuilder builder(inv.dataDir);
  CodeSetTrial trial(found->codeSets, buildingWith(builder), featureBlockWith(a.timer),
                     folderReplaced(inv.dataDir, database));
  for (trial.start(first); trial.state() == TrialState::ready; trial.next()) {
    announceStep(inv, trial, *names);
    const TransferOutcome transfer = transferOnce(inv, a, trial.attempt().image);
    if (transfer.trial == Trial::stopped || StopSignals::requested()) return StopSignals::exitCode();
    if (transfer.trial == Trial::quit) return transfer.exitCode;  // no interface, the wire, in use
    if (transfer.trial == Trial::next) continue;
    const char answer = ask(inv, "Does the appliance answer? [y]es, [n]ext, [q]uit", "ynq");
    if (StopSignals::requested()) return StopSignals::exitCode();
    if (answer == 'y') {
      *inv.out << "worked\t" << trial.attemptedCodeSet().codeNumber.value() << '\n';
      return exitOk;
    }
    if (answer != 'n') return exitFailed;
  }
  announceStep(inv, trial, *names);
  switch (trial.state()) {
    case TrialState::databaseReplaced:
      return fail(inv, exitFailed,
                  "the database in " + inv.dataDir.string() +
                      " was replaced while the code sets were tried; run tavo try again");
    case TrialState::dataFileMissing:
      announce(inv, trial.order(), trial.place(), *names);
      return fail(inv, exitUsage, describeDataFile(inv.dataDir, dataFileOf(trial.failure())));
    default:
      return fail(inv, exitFailed, "none of the code sets tried made the appliance answer");
  }
}

}  // namespace tavo::cli
