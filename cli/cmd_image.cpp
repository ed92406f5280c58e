// tavo image: builds the 448-byte programming image of a code set or code file.
#include <ostream>
#include <string>

#include "cli/cli_io.h"
#include "cli/code_args.h"

namespace tavo::cli {

namespace {

// Turns the command line into a code source, builds the programming image from it and hands the
// finished bytes to the output writer. A step that fails ends the command with its own exit
// status, so the writer is reached only with a whole image.
constexpr std::string_view imageHelp =
    "Usage: tavo [-C DIR] image (CODE | --file PATH) [--timer N] [-o OUT]\n"
    "\n"
    "Builds the 448-byte programming image and writes it to OUT, or to standard\n"
    "output when -o is not given.\n"
    "\n";

constexpr std::string_view imageHelpEnd =
    "  -o OUT, --output=OUT\n"
    "               write the image to the file OUT (replaced only when complete);\n"
    "               -o - writes to standard output, also when it is a terminal.\n"
    "\n"
    "Exit status: 0 image written; 1 the build failed (the reason is printed on\n"
    "standard error and nothing is written); 2 bad arguments, a missing data file, or\n"
    "standard output is a terminal and -o is not given.\n";

}  // namespace

int cmdImage(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << imageHelp << codeArgsHelp() << imageHelpEnd;
    return exitOk;
  }
  const auto a = parseCodeArgs(inv.args, "image", {.output = true});
  if (!a) return fail(inv, exitUsage, a.error());
  const auto image = buildImage(inv, *a);
  // The error already carries its exit status, so it is returned as it stands, without a second
  // message through fail.
  if (!image) return image.error().exitCode;
  // Without -o the name handed over is empty.
  return writeBytes(inv, *image, a->out.value_or(""));
}

}  // namespace tavo::cli
