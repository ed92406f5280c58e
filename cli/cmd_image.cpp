// tavo image: builds the 448-byte programming image of a code set or code file.
#include <fstream>
#include <ostream>
#include <string>

#include "builder/bintavo.h"
#include "cli/cli_common.h"

namespace tavo::cli {

namespace {

constexpr std::string_view imageHelp =
    "Usage: tavo [-C DIR] image (CODE | --file PATH) [--timer N] [-o OUT]\n"
    "\n"
    "Builds the 448-byte programming image and writes it to OUT, or to standard\n"
    "output when -o is not given.\n"
    "\n"
    "  CODE         code number, a whole number from 0 to 32767, passed to the builder\n"
    "               as it is: it is looked up in zelr22.dat. 0 selects no code set and\n"
    "               fails; 4000 stands for a code file and fails without --file.\n"
    "  --file PATH  build from the code file PATH (code number 4000). Its header may\n"
    "               set the feature byte and, when --timer is not given, the timer.\n"
    "  --timer N    timer value from 1 to 254: N x 24 goes into the feature block's\n"
    "               timer bytes, low byte first. Without it the feature block starts\n"
    "               as 0x00 and eleven 0xFF (no timer).\n"
    "  -o OUT       write the image to the file OUT.\n"
    "\n"
    "Exit status: 0 image written; 1 the build failed (the reason is printed on\n"
    "standard error and nothing is written); 2 bad arguments or a missing data file.\n";

struct ImageArgs {
  long code = -1;
  std::string file;
  bool haveFile = false;
  long timer = 0;
  std::string out;
  bool haveOut = false;
};

// Empty when the arguments are good, else what is wrong with them.
std::string parseImageArgs(const std::vector<std::string>& args, ImageArgs& a) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--file" || arg == "--timer" || arg == "-o") {
      if (!hasValue) return arg + " needs a value";
      const std::string& value = args[++i];
      if (arg == "--file") {
        if (a.haveFile) return "--file given twice";
        a.file = value;
        a.haveFile = true;
      } else if (arg == "--timer") {
        if (a.timer != 0) return "--timer given twice";
        if (!parseNumber(value, 1, 254, a.timer)) return "--timer needs a whole number from 1 to 254";
      } else {
        if (a.haveOut) return "-o given twice";
        a.out = value;
        a.haveOut = true;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown option '" + arg + "'";
    } else {
      if (a.code >= 0) return "more than one code number";
      if (!parseNumber(arg, 0, 32767, a.code)) return "the code number must be a whole number from 0 to 32767";
    }
  }
  if (a.code >= 0 && a.haveFile) return "give a code number or --file, not both";
  if (a.code < 0 && !a.haveFile) return "give a code number or --file PATH (see tavo image --help)";
  return {};
}

}  // namespace

int cmdImage(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << imageHelp;
    return exitOk;
  }
  ImageArgs a;
  if (const std::string problem = parseImageArgs(inv.args, a); !problem.empty())
    return fail(inv, exitUsage, problem);

  std::vector<std::uint8_t> feature(12, 0xFF);
  feature[0] = 0x00;
  if (a.timer != 0) {
    const long t = a.timer * 24;
    feature[1] = static_cast<std::uint8_t>(t % 256);
    feature[2] = static_cast<std::uint8_t>(t / 256);
  }
  const auto code = static_cast<std::int16_t>(a.haveFile ? 4000 : a.code);

  bintavo builder(inv.dataDir);
  const auto image = builder.creabin("r8", code, a.file, feature);
  if (image.empty()) {
    const BuildFailure why = builder.lastFailure();
    return fail(inv, why == BuildFailure::dataFileMissing ? exitUsage : exitFailed, describe(why));
  }

  const auto* bytes = reinterpret_cast<const char*>(image.data());
  const auto length = static_cast<std::streamsize>(image.size());
  if (a.haveOut) {
    std::ofstream file(a.out, std::ios::binary | std::ios::trunc);
    if (!file.write(bytes, length) || !file.flush()) return fail(inv, exitFailed, "cannot write " + a.out);
    return exitOk;
  }
  if (!inv.out->write(bytes, length) || !inv.out->flush()) return fail(inv, exitFailed, "cannot write the image");
  return exitOk;
}

}  // namespace tavo::cli
