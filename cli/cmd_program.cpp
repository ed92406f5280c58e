// tavo program: a model given by brand and name, its code set, the image and
// the transfer in one command.
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "builder/image_format.h"
#include "catalogue/cp1252.h"
#include "cli/brand_args.h"
#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/code_args.h"
#include "cli/image_delivery.h"
#include "cli/stop_signals.h"
#include "database/code_sets.h"
#include "database/entry_text.h"
#include "database/model_records.h"
#include "database/model_search.h"

namespace tavo::cli {

namespace {

// Goes from a brand and a model name to a delivered image in one run. The arguments are parsed
// first; the brand then narrows a model search, which has to give exactly one entry of score 0.
// That entry's record leads to a model key, the key to a code set, and its code number to the
// image. A failed step returns early with an exit status, so nothing is sent, played or written
// unless the image was built.
constexpr std::string_view programHelp =
    "Usage: tavo [-C DIR] program BRAND MODEL (--send [--simulate] | --play | -o FILE)\n"
    "                             [--timer N]\n"
    "\n"
    "Finds MODEL among the models of BRAND and its linked brand as the window's\n"
    "model search does (its name without hyphens, full stops, spaces and slashes\n"
    "equals MODEL without them, in any case), looks up its code set, builds the\n"
    "programming image and sends it (--send), plays it as a sound (--play) or\n"
    "writes the 448-byte image to FILE (-o FILE, - for standard output). With\n"
    "--send or --play it first prints\n"
    "  model<TAB>RECORD<TAB>NAME<TAB>CODE\n"
    "An unknown or ambiguous MODEL lists the closest names on standard error,\n"
    "RECORD<TAB>NAME, one a line.\n"
    "\n";

constexpr std::string_view programOptions =
    "  --send       send the image through the USB infrared interface.\n"
    "  --simulate   with --send: a simulated interface with a well-behaved remote.\n"
    "  --play       play the image as the transfer sound.\n"
    "  -o FILE      write the image to FILE (replaced only when complete).\n"
    "  --timer N    timer value from 1 to 254, as in tavo send.\n"
    "\n"
    "Exit status: 0 done; 1 no such model, more than one, no code set, no brand of\n"
    "that name, or the image or transfer failed; 2 bad arguments or a missing data\n"
    "file; 3, 4 and 5 as tavo send (--send); 130 (143) stopped by Ctrl-C (SIGTERM).\n";

// How many close names an unknown model lists.
constexpr std::size_t closestShown = 10;

// The value none means that no delivery was chosen yet; parseProgramArgs refuses to return it, so
// cmdProgram meets only the other three.
enum class Delivery { none, usb, sound, file };

// Once parseProgramArgs returns this, words holds exactly two entries, delivery is not none, and
// simulate is set only together with usb. cmdProgram indexes words without checking because of
// that.
struct ProgramArgs {
  std::vector<std::string> words;  // BRAND and MODEL
  Delivery delivery = Delivery::none;
  bool simulate = false;
  std::optional<std::string> out;
  std::optional<TimerValue> timer;
};

Result<ProgramArgs> parseProgramArgs(const std::vector<std::string>& args) {
  ProgramArgs a;
  // Stores d and returns true only when a different delivery was chosen before. Choosing the same
  // one again is no clash here, so repeats have to be caught by the caller.
  auto choose = [&a](Delivery d) {
    const bool clash = a.delivery != Delivery::none && a.delivery != d;
    a.delivery = d;
    return clash;
  };
  OptionWalk walk;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The walk keeps its state from one argument to the next. After the "--" that ends the
    // options, a word with a leading hyphen counts as BRAND or MODEL.
    if (walk.endsOptions(arg)) continue;
    const std::string_view option = walk.option(arg);
    const bool last = i + 1 >= args.size();
    if (option == "--send" || option == "--play") {
      const Delivery delivery = option == "--send" ? Delivery::usb : Delivery::sound;
      // This has to come before choose, which returns false for a repeated delivery and would let
      // "--send --send" through.
      if (a.delivery == delivery) return tavo::fail(arg + " given twice");
      if (choose(delivery)) return tavo::fail("give one of --send, --play and -o");
    } else if (option == "-o") {
      if (last) return tavo::fail("-o needs a value");
      // A second -o clashes with nothing: takeOnce says that it is given twice.
      if (choose(Delivery::file)) return tavo::fail("give one of --send, --play and -o");
      // The increment takes the next argument as the file name whatever it starts with, and keeps
      // the loop from reading it again as an option.
      if (auto taken = takeOnce(a.out, arg, outputName(args[++i])); !taken) return tavo::fail(taken.reason());
    } else if (option == "--simulate") {
      if (a.simulate) return tavo::fail("--simulate given twice");
      a.simulate = true;
    } else if (option == "--timer") {
      // When --timer is the last argument the increment is not evaluated, so the index stays
      // within args and parseTimer gets an empty text to judge.
      if (auto taken = takeOnce(a.timer, arg, parseTimer(last ? "" : args[++i])); !taken)
        return tavo::fail(taken.reason());
    } else if (option.size() > 1 && option[0] == '-') {
      // A lone "-" does not get here: it has one character only and is kept as a word.
      return tavo::fail("unknown option '" + arg + "'");
    } else {
      a.words.push_back(arg);
    }
  }
  // These checks wait until the whole line is read because the options may come in any order:
  // "--simulate --send" is as good as "--send --simulate".
  if (a.words.size() != 2)
    return tavo::fail("program needs BRAND and MODEL (quote a name that holds spaces)");
  if (a.delivery == Delivery::none) return tavo::fail("give --send, --play or -o FILE");
  if (a.simulate && a.delivery != Delivery::usb) return tavo::fail("--simulate goes with --send");
  return a;
}

}  // namespace

int cmdProgram(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << programHelp << brandArgHelp << programOptions;
    return exitOk;
  }
  const auto parsed = parseProgramArgs(inv.args);
  if (!parsed) return fail(inv, exitUsage, parsed.error() + " (see tavo program --help)");
  const ProgramArgs& a = *parsed;
  // Converted before its length is measured, so that the minimum counts characters and not UTF-8
  // bytes: "é" is typed as two bytes but becomes one, and alone is too short.
  const std::string query = entryText(toCp1252(a.words[1]));
  if (query.size() < minModelQueryLength) return fail(inv, exitUsage, "MODEL needs at least 2 characters");

  const auto table = loadBrandTable(inv.dataDir);
  if (!table) return fail(inv, exitUsage, table.reason());
  const auto brand = chooseBrand(inv, *table, a.words[0], "program", EveryBrandArg::allowed);
  if (!brand) return brand.error().exitCode;
  const auto found = searchModels(inv.dataDir, query, brand->brand, table->brandCount);
  if (!found) return fail(inv, exitUsage, found.reason());
  const auto& list = found->list;
  // Score 0 is an equal name. The hits are counted rather than the first one taken, because
  // several records can bear the same name and may lead to different code sets.
  const auto exact = std::count_if(list.begin(), list.end(), [](const auto& e) { return e.score == 0; });
  if (exact != 1) {
    // The result of fail is dropped here since the list of names still has to follow the message;
    // the status is returned after the loop.
    fail(inv, exitFailed,
         exact == 0 ? "no model is named \"" + a.words[1] + "\"" + (list.empty() ? "" : "; the closest are:")
                    : std::to_string(exact) + " models are named \"" + a.words[1] + "\":");
    // With three equal names the limit is 3, so just those are listed, as they lead the list. With
    // none it is 10, and a shorter list ends the loop sooner.
    const std::size_t shown = exact == 0 ? closestShown : static_cast<std::size_t>(exact);
    for (std::size_t i = 0; i < list.size() && i < shown; ++i)
      *inv.err << list[i].record << '\t' << list[i].name << '\n';
    return exitFailed;
  }
  // The list is ordered best first, so the single entry of score 0 is at the front. Only the check
  // above guarantees that there is a front entry.
  const ModelListEntry& model = list.front();
  const auto record = readModelRecord(inv.dataDir, model.record);
  if (!record) return fail(inv, exitUsage, record.reason());
  const auto codeSet = lookupCodeSet(inv.dataDir, modelKeyOf(*record));
  // Two different outcomes follow: a result without a value means the lookup itself failed (status
  // 2), while an empty optional inside it means the model has no code set (status 1).
  if (!codeSet) return fail(inv, exitUsage, codeSet.reason());
  if (!*codeSet)
    return fail(inv, exitFailed,
                "model " + model.name + " has no code set; tavo try " + a.words[0] +
                    " tries the code sets of its brand");
  const CodeNumber codeNumber = (*codeSet)->codeNumber;
  // This number marks a code file instead of naming a code set, so it must be turned away before
  // an image is built from it.
  if (codeNumber.value() == codeFileNumber)
    return fail(inv, exitFailed,
                "the code set of model " + model.name + " is " + std::to_string(codeFileNumber) +
                    ", which stands for a code file, and the database names none; tavo image --file FILE "
                    "builds the image of a code file");

  const auto image = buildImage(inv, codeSourceOf(codeNumber), a.timer);
  if (!image) return image.error().exitCode;
  // Leaves before the model line is printed, so that with "-o -" standard output carries the image
  // bytes and nothing else.
  if (a.delivery == Delivery::file) return writeBytes(inv, *image, a.out.value_or(""));
  // Has to stay in scope until the transfer returns, since sendImage and playImage ask StopSignals
  // whether to break off.
  const StopSignals stop;
  *inv.out << "model\t" << model.record << '\t' << model.name << '\t' << codeNumber.value() << '\n'
           << std::flush;
  // Without the exchange log, a USB transfer adds only its status line to the model line on
  // standard output.
  return a.delivery == Delivery::usb ? sendImage(inv, *image, a.simulate, ExchangeLog::leftOut)
                                     : playImage(inv, *image);
}

}  // namespace tavo::cli
