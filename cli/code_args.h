// What `image`, `sound` and `send` share: the choice of code set, the timer,
// the output file, the build of the image and the writing of bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "builder/code_source.h"
#include "builder/image_format.h"
#include "builder/timer_value.h"
#include "cli/cli_common.h"
#include "cli/stopped.h"
#include "core/result.h"

namespace tavo::cli {

struct CodeArgs {
  std::optional<long> code;         // CODE as typed, 0 to largestCodeNumber
  std::optional<std::string> file;  // --file PATH
  std::optional<TimerValue> timer;  // --timer N
  std::optional<std::string> out;   // -o OUT
  bool play = false;                // sound only
  bool check = false;               // sound only: record while playing
  std::optional<std::string> keep;  // sound only: where the recording is kept
  bool simulate = false;            // send only
};

// Which of the optional switches the command takes.
struct CodeSwitches {
  bool output = false;    // -o OUT
  bool play = false;      // --play
  bool check = false;     // --check, --keep FILE
  bool simulate = false;  // --simulate
};

// The arguments, or what is wrong with them.
Result<CodeArgs> parseCodeArgs(const std::vector<std::string>& args, std::string_view command,
                               CodeSwitches allowed);

// The value of --timer, or what is wrong with it.
Result<TimerValue> parseTimer(std::string_view text);

// The default feature block, with the timer set when one is given.
FeatureBlock featureBlockWith(std::optional<TimerValue> timer);

// The lines of --help that explain CODE, --file and --timer.
std::string codeArgsHelp();

// The 448-byte image, built from the default feature block with the timer set;
// a failure after saying why on the error stream, with the code to end with
// (2 for a missing data file, else 1).
Result<std::vector<std::uint8_t>, Stopped> buildImage(const Invocation& inv, const CodeArgs& a);
Result<std::vector<std::uint8_t>, Stopped> buildImage(const Invocation& inv, const CodeSource& source,
                                                      std::optional<TimerValue> timer);

}  // namespace tavo::cli
