#include "cli/code_args.h"

#include <ostream>

#include "builder/image_builder.h"
#include "builder/image_format.h"
#include "cli/cli_io.h"
#include "core/file_reading.h"

namespace tavo::cli {

const std::string_view codeArgsHelp =
    "  CODE         code number, a whole number from 0 to 32767, passed to the builder\n"
    "               as it is: it is looked up in zelr22.dat. 0 selects no code set and\n"
    "               fails; 4000 stands for a code file and fails without --file.\n"
    "  --file PATH  use the code file PATH (code number 4000), - for standard input.\n"
    "               It must hold 1 to 85 records of 9 bytes. Its header may set the\n"
    "               feature byte and, when --timer is not given, the timer.\n"
    "  --timer N    timer value from 1 to 254: N x 24 goes into the feature block's\n"
    "               timer bytes, low byte first. Without it the feature block starts\n"
    "               as 0x00 and eleven 0xFF (no timer).\n";

std::string parseCodeArgs(const std::vector<std::string>& args, std::string_view command,
                          CodeSwitches allowed, CodeArgs& a) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--file" || arg == "--timer" || (arg == "-o" && allowed.output)) {
      if (i + 1 >= args.size()) return arg + " needs a value";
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
        if (auto named = checkOutputName(value); !named) return named.reason();
        a.out = value;
        a.haveOut = true;
      }
    } else if (arg == "--play" && allowed.play) {
      a.play = true;
    } else if (arg == "--simulate" && allowed.simulate) {
      a.simulate = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown option '" + arg + "'";
    } else {
      if (a.code >= 0) return "more than one code number";
      if (!parseNumber(arg, 0, 32767, a.code))
        return "the code number must be a whole number from 0 to 32767";
    }
  }
  if (a.code >= 0 && a.haveFile) return "give a code number or --file, not both";
  if (a.code < 0 && !a.haveFile) {
    return "give a code number or --file PATH (see tavo " + std::string(command) + " --help)";
  }
  if (a.play && a.haveOut) return "give -o or --play, not both";
  return {};
}

std::vector<std::uint8_t> buildImage(const Invocation& inv, const CodeArgs& a, int& exitCode) {
  FeatureBlock feature = defaultFeatureBlock();
  if (a.timer > 0) setTimer(feature, static_cast<int>(a.timer));
  StdinCodeFile stdinCopy;
  CodeSource source;
  if (a.haveFile) {
    auto accepted = stdinCopy.prepare(a.file);
    if (!accepted) {
      exitCode = fail(inv, exitFailed, accepted.reason());
      return {};
    }
    source = CodeFile{*accepted};
  } else {
    source = codeSourceOfNumber(static_cast<std::int16_t>(a.code));
  }
  auto image = ImageBuilder(inv.dataDir).build(source, feature);
  if (!image) {
    const bool missing = isMissingDataFile(image.error());
    exitCode = fail(inv, missing ? exitUsage : exitFailed,
                    missing ? describeDataFile(inv.dataDir, dataFileOf(image.error())) : image.reason());
    return {};
  }
  return std::move(image).value();
}

}  // namespace tavo::cli
