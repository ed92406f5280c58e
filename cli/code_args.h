// What `image`, `sound` and `send` share: the choice of code set, the timer,
// the output file, the build of the image and the writing of bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "builder/code_source.h"
#include "cli/cli_common.h"

namespace tavo::cli {

struct CodeArgs {
  long code = -1;  // -1: none given
  std::string file;
  bool haveFile = false;
  long timer = 0;  // 0: none
  std::string out;
  bool haveOut = false;
  bool play = false;      // sound only
  bool check = false;     // sound only: record while playing
  std::string keep;       // sound only: where the recording is kept; empty: nowhere
  bool simulate = false;  // send only
};

// Which of the optional switches the command takes.
struct CodeSwitches {
  bool output = false;    // -o OUT
  bool play = false;      // --play
  bool check = false;     // --check, --keep FILE
  bool simulate = false;  // --simulate
};

// Empty when the arguments are good, else what is wrong with them.
std::string parseCodeArgs(const std::vector<std::string>& args, std::string_view command,
                          CodeSwitches allowed, CodeArgs& a);

// The lines of --help that explain CODE, --file and --timer.
extern const std::string_view codeArgsHelp;

// The 448-byte image, built from the default feature block with the timer set,
// or empty after saying why on the error stream; exitCode then holds the code
// to end with (2 for a missing data file, else 1).
std::vector<std::uint8_t> buildImage(const Invocation& inv, const CodeArgs& a, int& exitCode);

}  // namespace tavo::cli
