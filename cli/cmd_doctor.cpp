// tavo doctor: what is wrong on this machine, and how to fix it.
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_common.h"
#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/doctor_checks.h"
#include "cli/doctor_report.h"
#include "platform/hid/hid_factory.h"

namespace tavo::cli {

namespace {

// The exit statuses at the end are those cmdDoctor returns, so keep the text and the code in step.
constexpr std::string_view doctorHelp =
    "Usage: tavo [-C DIR] doctor [--json]\n"
    "\n"
    "Checks everything the tool depends on and prints one line a check:\n"
    "  ok<TAB>CHECK<TAB>WHAT WAS FOUND\n"
    "  note<TAB>CHECK<TAB>WHAT WAS FOUND<TAB>fix: WHAT TO DO (it works another way)\n"
    "  problem<TAB>CHECK<TAB>WHAT WAS FOUND<TAB>fix: WHAT TO DO\n"
    "then summary<TAB>... The checks:\n"
    "  database-folder  which folder holds the code database, and by which rule\n"
    "  database-files   whether every data file reads whole (as tavo database check)\n"
    "  own-files        which folder holds message.dat, the flags, pictures and sounds\n"
    "  interface        the USB infrared interface (04d8:2953): not plugged in (a note\n"
    "                   while the sound output opens: the transfer goes by sound); found,\n"
    "                   with its release and device node; or plugged in but not open\n"
    "                   to this user, with the node's owner, mode and access list and\n"
    "                   whether a udev rule gives it to the user at the seat\n"
    "  sound            whether the sound output (ALSA \"default\") opens, or why not,\n"
    "                   and the capture device the sound check records from\n"
    "  overrides        TAVO_AUDIO and TAVO_INTERFACE, when set\n"
    "\n"
    "  --json   the same as one JSON object: ok, problems, and checks, each with\n"
    "           name, status (ok, note or problem), found, fix and facts.\n"
    "\n"
    "Exit status: 0 no check found a problem; 1 a check found a problem, or the\n"
    "report cannot be written (said on standard error); 2 bad arguments.\n";

// Tells an unset variable, which gives nullopt, from one set to an empty text. The value is copied
// because the text getenv points to may change with a later change of the environment.
std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

struct DoctorArgs {
  bool json = false;
};

// Accepts --json at most once and no operands. A "--" alone is passed over, but in "doctor --
// --json" the option view is empty, so --json is refused as an unknown argument.
Result<DoctorArgs> parseDoctorArgs(const std::vector<std::string>& args) {
  DoctorArgs a;
  OptionWalk walk;
  for (const std::string& arg : args) {
    if (walk.endsOptions(arg)) continue;
    if (walk.option(arg) != "--json")
      return tavo::fail("unknown argument '" + arg + "' (see tavo doctor --help)");
    if (a.json) return tavo::fail("--json given twice");
    a.json = true;
  }
  return a;
}

}  // namespace

// Gathers what the checks need into DoctorInputs, runs them, and prints the results as lines or
// JSON. Arguments are parsed first, so a bad one gives 2 before any device layer is made.
int cmdDoctor(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << doctorHelp;
    return exitOk;
  }
  const auto a = parseDoctorArgs(inv.args);
  if (!a) return fail(inv, exitUsage, a.reason());
  // Owns the layer: inputs holds a plain pointer to it, so it must stay alive until runChecks has
  // returned.
  const std::unique_ptr<hid::HidLayer> layer = hid::makeHidLayer();
  DoctorInputs inputs;
  inputs.places = inv.places;
  inputs.hid = layer.get();
  inputs.deviceNode = hid::readDeviceNode;
  inputs.rulesFolders = udevRulesFolders();
  // The probes are handed over as functions, so filling in inputs does not open a sound device;
  // that waits until one is called.
  inputs.soundProbe = [] { return sound::probeAlsaOutput(); };
  inputs.captureProbe = [] { return sound::probeAlsaInput(); };
  // The environment is read here and passed on as values, which keeps an unset variable distinct
  // from an empty one.
  inputs.audioVariable = variable("TAVO_AUDIO");
  inputs.interfaceVariable = variable("TAVO_INTERFACE");
  const std::vector<CheckResult> checks = runChecks(inputs);
  // The code is kept until the flush below has succeeded.
  const int code = reportDoctor(*inv.out, checks, a->json);
  // Output may still sit in the stream's buffer, so a full disk or closed pipe can first show
  // here. Such a failure gives 1 even when no check found a problem, since the reader did not get
  // the whole report.
  if (auto written = flushOutput(*inv.out); !written)
    return fail(inv, exitFailed, "cannot write the report: " + written.reason());
  return code;
}

}  // namespace tavo::cli
