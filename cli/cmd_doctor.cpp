// tavo doctor: what is wrong on this machine, and how to fix it.
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_common.h"
#include "cli/doctor_checks.h"
#include "cli/doctor_report.h"
#include "platform/hid/hid_factory.h"

namespace tavo::cli {

namespace {

constexpr std::string_view doctorHelp =
    "Usage: tavo [-C DIR] doctor [--json]\n"
    "\n"
    "Checks everything the tool depends on and prints one line a check:\n"
    "  ok<TAB>CHECK<TAB>WHAT WAS FOUND\n"
    "  problem<TAB>CHECK<TAB>WHAT WAS FOUND<TAB>fix: WHAT TO DO\n"
    "then summary<TAB>... The checks:\n"
    "  database-folder  which folder holds the code database, and by which rule\n"
    "  database-files   whether every data file reads whole (as tavo database check)\n"
    "  own-files        which folder holds message.dat, the flags, pictures and sounds\n"
    "  interface        the USB infrared interface (04d8:2953): not plugged in; found,\n"
    "                   with its release and device node; or plugged in but not open\n"
    "                   to this user, with the node's owner, mode and access list and\n"
    "                   whether a udev rule gives it to the user at the seat\n"
    "  sound            whether the sound output (ALSA \"default\") opens, or why not,\n"
    "                   and the capture device the sound check records from\n"
    "  overrides        TAVO_AUDIO and TAVO_INTERFACE, when set\n"
    "\n"
    "  --json   the same as one JSON object: ok, problems, and checks, each with\n"
    "           name, status (ok or problem), found, fix and facts.\n"
    "\n"
    "Exit status: 0 every check is ok; 1 a check found a problem; 2 bad arguments.\n";

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

int cmdDoctor(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << doctorHelp;
    return exitOk;
  }
  bool json = false;
  for (const std::string& arg : inv.args) {
    if (arg != "--json")
      return fail(inv, exitUsage, "unknown argument '" + arg + "' (see tavo doctor --help)");
    json = true;
  }
  const std::unique_ptr<hid::HidLayer> layer = hid::makeHidLayer();
  DoctorInputs inputs;
  inputs.places = inv.places;
  inputs.hid = layer.get();
  inputs.deviceNode = hid::readDeviceNode;
  inputs.rulesFolders = udevRulesFolders();
  inputs.soundProbe = [] { return sound::probeAlsaOutput(); };
  inputs.captureProbe = [] { return sound::probeAlsaInput(); };
  inputs.audioVariable = variable("TAVO_AUDIO");
  inputs.interfaceVariable = variable("TAVO_INTERFACE");
  return reportDoctor(*inv.out, runChecks(inputs), json);
}

}  // namespace tavo::cli
