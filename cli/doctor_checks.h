// tavo doctor: the checks of everything the tool depends on (the data, the
// interface, the sound output), each with what it found and, for a problem,
// the fix in plain words. The checks look at the machine through the inputs,
// which tests point elsewhere.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/udev_rules.h"
#include "core/data_lookup.h"
#include "platform/hid/device_node.h"
#include "platform/hid/hid_layer.h"
#include "platform/sound/alsa_output.h"

namespace tavo::cli {

// One fact of a check, as --json gives it.
using FactValue = std::variant<std::string, bool, long, std::vector<std::string>>;
struct Fact {
  std::string key;
  FactValue value;
};

struct CheckResult {
  std::string name;  // database-folder, database-files, own-files, interface, sound, overrides
  bool ok = true;
  std::string found;  // what the check found, one line
  std::string fix;    // what to do, one line; empty when ok without a note
  std::vector<Fact> facts;
  bool note = false;  // ok, yet worth saying: the set-up works another way, and fix says how to complete it
};

struct DoctorInputs {
  LookupPlaces places;           // where the data lookup starts
  hid::HidLayer* hid = nullptr;  // the layer the interface is looked for with
  std::function<std::optional<hid::DeviceNode>(const std::string& path)> deviceNode;
  std::vector<RulesFolder> rulesFolders;  // udev's, the local one first
  std::function<sound::AlsaProbe()> soundProbe;
  std::function<sound::AlsaProbe()> captureProbe;  // the device the sound check records from
  std::optional<std::string> audioVariable;        // $TAVO_AUDIO
  std::optional<std::string> interfaceVariable;    // $TAVO_INTERFACE
};

// The checks in the order they are shown. database-files is left out when no
// database folder is found. No interface plugged in is a note, not a problem,
// while the sound output opens: the transfer by sound is a whole set-up.
std::vector<CheckResult> runChecks(const DoctorInputs& inputs);

CheckResult checkDatabaseFolder(const DataLookup& found);
std::optional<CheckResult> checkDatabaseFiles(const DataLookup& found);
CheckResult checkOwnFiles(const DataLookup& found);
// Whether the transfer sound can be played: with it, a missing interface is a note.
enum class SoundPath { works, fails };
CheckResult checkInterface(const DoctorInputs& inputs, SoundPath sound);
CheckResult checkSound(const DoctorInputs& inputs);
CheckResult checkOverrides(const DoctorInputs& inputs);

}  // namespace tavo::cli
