// tavo-makedb: writes a generated code database into a folder.
#include "core/guarded_main.h"
#include "tools/makedb/makedb.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr int exitOk = 0;
constexpr int exitFailed = 1;
// Kept apart from 1 so that a script can tell a bad command line from a database that could not be
// written.
constexpr int exitUsage = 2;

const std::string usage =
    "usage: tavo-makedb [--seed N] [--brands N] [--models N] [--codesets N] [--plan] OUTDIR\n"
    "       tavo-makedb --sample [--plan] OUTDIR\n"
    "\n"
    "Writes a complete code database into OUTDIR: zelr1.dat, zelr2.dat, zelr3.dat,\n"
    "zelr4.dat, zelr8.dat, zelr22.dat, newlib.dat, newzel.lib, newzel.tim,\n"
    "newzel.bit, and code files in OUTDIR/codes. The same seed and sizes give the\n"
    "same bytes on every machine.\n"
    "\n"
    "  --seed N       seed of the generator (default 1)\n"
    "  --brands N     brand records, 1 to " +
    std::to_string(tavo::gen::maxBrands) + " (default 40)\n" + "  --models N     model records, 1 to " +
    std::to_string(tavo::gen::maxModels) + " (default 400)\n" + "  --codesets N   code sets, 1 to " +
    std::to_string(tavo::gen::maxCodeSets) + " (default 24)\n" +
    "  --sample       the sample database of the tool (seed 2004, 320 brands,\n"
    "                 4000 models, 60 code sets); options after it change it\n"
    "  --plan         print what each code set, code file and model key is meant to\n"
    "                 do: codeset<TAB>NUMBER<TAB>OUTCOME, codefile<TAB>NAME<TAB>OUTCOME,\n"
    "                 key<TAB>KEY<TAB>CODENUMBER\n"
    "  --help         this text\n";

// The whole text has to be a decimal number: "12x" leaves ptr short of end, "-5" is refused
// because from_chars takes no minus sign for an unsigned type, and a number above 64 bits sets ec.
bool parse(std::string_view text, std::uint64_t& value) {
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

int usageError(const std::string& message) {
  std::fprintf(stderr, "tavo-makedb: %s\n%s", message.c_str(), usage.c_str());
  return exitUsage;
}

void printPlan(const tavo::gen::Plan& plan) {
  // faultName returns a string_view, which need not end in a zero byte, so it is copied into a
  // std::string for %s.
  for (const auto& s : plan.codeSets)
    std::printf("codeset\t%d\t%s\n", s.codeNumber, std::string(tavo::gen::faultName(s.fault)).c_str());
  for (const auto& f : plan.codeFiles)
    std::printf("codefile\t%s\t%s\n", f.name.c_str(), std::string(tavo::gen::faultName(f.fault)).c_str());
  for (const auto& k : plan.keys) std::printf("key\t%u\t%d\n", unsigned{k.key}, k.codeNumber);
}

int run(int argc, char** argv) {
  tavo::gen::Options options;
  bool printThePlan = false;
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(usage.c_str(), stdout);
      return exitOk;
    }
    if (arg == "--sample") {
      options = tavo::gen::sampleOptions();
      continue;
    }
    if (arg == "--plan") {
      printThePlan = true;
      continue;
    }
    if (arg == "--seed" || arg == "--brands" || arg == "--models" || arg == "--codesets") {
      std::uint64_t value = 0;
      if (i + 1 >= argc || !parse(argv[i + 1], value))
        return usageError(std::string(arg) + " needs a number");
      ++i;
      if (arg == "--seed") {
        options.seed = value;
        continue;
      }
      const int size = value > 2000000000u ? -1 : static_cast<int>(value);
      (arg == "--brands" ? options.brands : arg == "--models" ? options.models : options.codeSets) = size;
      continue;
    }
    if (arg.starts_with("-") && arg.size() > 1) return usageError("unknown option " + std::string(arg));
    if (!outDir.empty()) return usageError("one output folder only");
    outDir = arg;
  }
  if (outDir.empty()) return usageError("no output folder");
  if (const auto problem = tavo::gen::checkOptions(options); !problem.empty()) return usageError(problem);

  const auto db = tavo::gen::generateDatabase(options);
  std::string error;
  if (!tavo::gen::writeDatabase(db, outDir, error)) {
    std::fprintf(stderr, "tavo-makedb: %s\n", error.c_str());
    return exitFailed;
  }
  if (printThePlan) printPlan(db.plan);
  return exitOk;
}

}  // namespace

int main(int argc, char* argv[]) {
  return tavo::guardedMain("tavo-makedb", [&] { return run(argc, argv); });
}
