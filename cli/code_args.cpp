#include "cli/code_args.h"

#include <limits>
#include <ostream>
#include <variant>

#include "builder/image_builder.h"
#include "builder/image_format.h"
#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "core/file_reading.h"

namespace tavo::cli {

std::string codeArgsHelp() {
  return "  CODE         code number, a whole number from 0 to " + std::to_string(largestCodeNumber) +
         ", passed to the builder\n"
         "               as it is: it is looked up in zelr22.dat. 0 selects no code set and\n"
         "               fails; 4000 stands for a code file and fails without --file.\n"
         "  --file PATH  use the code file PATH (code number 4000), - for standard input.\n"
         "               It must hold 1 to 85 records of 9 bytes. Its header may set the\n"
         "               feature byte and, when --timer is not given, the timer.\n"
         "  --timer N    timer value from " +
         std::to_string(TimerValue::lowest) + " to " + std::to_string(TimerValue::highest) +
         ": N x 24 goes into the feature block's\n"
         "               timer bytes, low byte first. Without it the feature block starts\n"
         "               as 0x00 and eleven 0xFF (no timer).\n";
}

Result<TimerValue> parseTimer(std::string_view text) {
  long value = 0;
  const bool whole =
      parseNumber(text, std::numeric_limits<long>::min(), std::numeric_limits<long>::max(), value);
  const auto timer = whole ? TimerValue::of(value) : std::nullopt;
  if (!timer)
    return tavo::fail("--timer needs a whole number from " + std::to_string(TimerValue::lowest) + " to " +
                      std::to_string(TimerValue::highest));
  return *timer;
}

FeatureBlock featureBlockWith(std::optional<TimerValue> timer) {
  FeatureBlock feature = defaultFeatureBlock();
  if (timer) setTimer(feature, timer->value());
  return feature;
}

Result<CodeArgs> parseCodeArgs(const std::vector<std::string>& args, std::string_view command,
                               CodeSwitches allowed) {
  CodeArgs a;
  OptionWalk walk;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (walk.endsOptions(arg)) continue;
    const std::string_view option = walk.option(arg);
    if (option == "--file" || option == "--timer" || (option == "-o" && allowed.output) ||
        (option == "--keep" && allowed.check)) {
      if (i + 1 >= args.size()) return tavo::fail(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--file") {
        if (a.file) return tavo::fail("--file given twice");
        a.file = value;
      } else if (arg == "--timer") {
        if (auto taken = takeOnce(a.timer, arg, parseTimer(value)); !taken) return tavo::fail(taken.reason());
      } else if (arg == "--keep") {
        if (a.keep) return tavo::fail("--keep given twice");
        if (value.empty() || value == "-") return tavo::fail("--keep needs a file name");
        a.keep = value;
      } else if (auto taken = takeOnce(a.out, arg, outputName(value)); !taken) {
        return tavo::fail(taken.reason());
      }
    } else if ((option == "--play" && allowed.play) || (option == "--check" && allowed.check) ||
               (option == "--simulate" && allowed.simulate)) {
      bool& given = arg == "--play" ? a.play : arg == "--check" ? a.check : a.simulate;
      if (given) return tavo::fail(arg + " given twice");
      given = true;
    } else if (!option.empty() && option[0] == '-') {
      return tavo::fail("unknown option '" + arg + "'");
    } else {
      if (a.code) return tavo::fail("more than one code number");
      long code = 0;
      if (!parseNumber(arg, 0, largestCodeNumber, code))
        return tavo::fail("the code number must be a whole number from 0 to " +
                          std::to_string(largestCodeNumber));
      a.code = code;
    }
  }
  if (a.code && a.file) return tavo::fail("give a code number or --file, not both");
  if (!a.code && !a.file)
    return tavo::fail("give a code number or --file PATH (see tavo " + std::string(command) + " --help)");
  if (a.play && a.out) return tavo::fail("give -o or --play, not both");
  if (a.check && !a.play) return tavo::fail("--check needs --play");
  if (a.keep && !a.check) return tavo::fail("--keep needs --check");
  return a;
}

Result<std::vector<std::uint8_t>, Stopped> buildImage(const Invocation& inv, const CodeArgs& a) {
  if (!a.file) {
    // Where a typed code number enters: 0 selects no code set.
    const auto number = CodeNumber::of(a.code.value_or(0));
    if (!number) return tavo::fail(Stopped{fail(inv, exitFailed, describe(BuildFailure::noCodeNumber))});
    return buildImage(inv, codeSourceOf(*number), a.timer);
  }
  StdinCodeFile stdinCopy;
  auto accepted = stdinCopy.prepare(*a.file);
  if (!accepted) return tavo::fail(Stopped{fail(inv, exitFailed, accepted.reason())});
  return buildImage(inv, CodeFile{*accepted}, a.timer);
}

Result<std::vector<std::uint8_t>, Stopped> buildImage(const Invocation& inv, const CodeSource& source,
                                                      std::optional<TimerValue> timer) {
  FeatureBlock feature = featureBlockWith(timer);
  auto image = ImageBuilder(inv.dataDir).build(source, feature);
  if (!image && image.error() == BuildFailure::codeFileUnreadable) {
    const auto* file = std::get_if<CodeFile>(&source);
    const std::filesystem::path path =
        file && file->codeFilePath ? *file->codeFilePath : std::filesystem::path();
    return tavo::fail(Stopped{fail(inv, exitFailed, describeCodeFileFailure(path))});
  }
  if (!image) {
    const bool missing = isMissingDataFile(image.error());
    return tavo::fail(
        Stopped{fail(inv, missing ? exitUsage : exitFailed,
                     missing ? describeDataFile(inv.dataDir, dataFileOf(image.error())) : image.reason())});
  }
  return std::move(image).value();
}

}  // namespace tavo::cli
