/*
 * Looks at the data folders, the interface, the sound output and two environment variables, and
 * turns each look into a CheckResult with a found line, a fix and facts for the JSON output.
 * runChecks ties the checks together: it looks the data up once and hands that result to the three
 * data checks, then gives the outcome of the sound check to the interface check, which needs it to
 * tell a note from a problem. When a step fails, its reason goes into the text of the result. No
 * state is kept between calls.
 */
#include "cli/doctor_checks.h"

#include <cstdio>

#include "catalogue/message_file.h"
#include "core/hex.h"
#include "database/data_files.h"
#include "database/database_check.h"
#include "transfer/interface_link.h"
#include "transfer/interface_search.h"

namespace tavo::cli {

namespace {

// The line of the tool's udev rule, for a fix that has to write it by hand.
constexpr std::string_view ruleLine =
    R"(KERNEL=="hidraw*", ATTRS{idVendor}=="04d8", ATTRS{idProduct}=="2953", TAG+="uaccess")";

// Shared by the checks of the database folder and of its files. The files check appends more words
// to it, so the text has to end without a full stop.
constexpr std::string_view installDatabase =
    "install the code database with 'tavo database install DIR' (DIR: the folder with the maker's "
    "ZELR*.DAT files), or name its folder with -C DIR or TAVO_DATA_DIR";

// The mask drops the file type bits, so a mode of 0100660 gives "0660". It also bounds the text to
// four digits and the closing zero, which fits the buffer.
std::string octal(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode & 07777u);
  return text;
}

std::vector<std::string> pathTexts(const std::vector<std::filesystem::path>& paths) {
  std::vector<std::string> texts;
  for (const auto& p : paths) texts.push_back(p.string());
  return texts;
}

// The separator goes before an item only once there is text, so "a" and "b" with ", " give "a, b".
// An empty list gives an empty text, and empty items at the front leave no separator behind.
std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : std::string(separator)) + item;
  return text;
}

// The facts start empty, and each caller fills them in afterwards. The note flag keeps its default
// of false.
CheckResult problem(std::string name, std::string found, std::string fix) {
  return {std::move(name), false, std::move(found), std::move(fix), {}};
}

CheckResult fine(std::string name, std::string found) {
  return {std::move(name), true, std::move(found), "", {}};
}

// The facts of a device node, and a line that says them.
std::string describeNode(const std::optional<hid::DeviceNode>& node, std::vector<Fact>& facts) {
  // Only "node-known" is added here, so a reader of the JSON has to look at it before expecting
  // owner, group, mode, acl or read-write.
  if (!node) {
    facts.push_back({"node-known", false});
    return "the node's owner and mode are not known";
  }
  // The facts are appended, not assigned, because the caller has already put the state and the
  // path into the list.
  facts.push_back({"node-known", true});
  facts.push_back({"owner", node->owner});
  facts.push_back({"group", node->group});
  facts.push_back({"mode", octal(node->mode)});
  facts.push_back({"acl", node->acl});
  facts.push_back({"read-write", node->readWrite});
  return "owner " + node->owner + ", group " + node->group + ", mode " + octal(node->mode) +
         ", access list " + (node->acl.empty() ? std::string("none") : joined(node->acl, " "));
}

std::string rulesFolderText(const std::vector<RulesFolder>& folders) {
  std::vector<std::string> names;
  for (const auto& f : folders) names.push_back(f.dir.string() + " (" + f.kind + ")");
  return joined(names, ", ");
}

// The interface is there but this user may not open it.
CheckResult notOpenable(const DoctorInputs& inputs, const std::string& path) {
  // Found and fix stay empty here because both depend on the node and on the udev rule, which are
  // looked up below.
  CheckResult r = problem("interface", "", "");
  // The texts are wrapped in std::string so that the variant takes its text alternative; under
  // older language rules a bare literal could turn into a bool. This assignment has to come before
  // describeNode, which appends to the same list.
  r.facts = {{"state", std::string("not openable")}, {"path", path}};
  // An empty std::function throws when it is called, so inputs without a deviceNode count as a
  // node that is not known.
  const std::optional<hid::DeviceNode> node = inputs.deviceNode ? inputs.deviceNode(path) : std::nullopt;
  const std::string nodeText = describeNode(node, r.facts);
  const std::optional<UaccessRule> rule = findUaccessRule(inputs.rulesFolders);
  std::vector<std::string> folders;
  for (const auto& f : inputs.rulesFolders) folders.push_back(f.dir.string());
  r.facts.push_back({"rules-folders", folders});
  // An empty text stands for no rule, so the key is there in every case.
  r.facts.push_back({"rule", rule ? rule->file.string() : std::string()});
  r.facts.push_back({"rule-too-late", rule && rule->tooLate});

  r.found =
      "interface 04d8:2953 at " + path + " is plugged in, but this user may not open it (" + nodeText + "); ";
  constexpr std::string_view reload =
      "run 'sudo udevadm control --reload', then unplug the interface and plug it in again";
  // The three cases need different fixes: a rule to install, a file to rename, or a rule that is
  // in place and only has to take effect. Each ends up with the reload step, since udev has to
  // reread its rules and see the device anew.
  if (!rule) {
    r.found += "no udev rule for 04d8:2953 with uaccess in " + rulesFolderText(inputs.rulesFolders);
    r.fix = "install the udev rule: install the tavo-setup package, or put the line " +
            std::string(ruleLine) + " into /etc/udev/rules.d/60-tavo-ir.rules; " + std::string(reload) +
            "; until then the transfer goes by sound";
  } else if (rule->tooLate) {
    // findUaccessRule goes through the file names in ascending order and returns the first match,
    // so a late one means that it found no earlier file with the rule. A file 99-x.rules is too
    // late, while 60-tavo-ir.rules sorts before 73-seat-late.rules.
    r.found +=
        "the udev rule " + rule->file.string() + " comes after 73-seat-late.rules, too late to give access";
    r.fix = "rename " + rule->file.string() +
            " so that its name sorts before 73-seat-late.rules (for instance " + "60-tavo-ir.rules); " +
            std::string(reload);
  } else {
    r.found += "the udev rule " + rule->file.string() + " is installed";
    r.fix = std::string(reload) +
            "; the rule gives access to the user logged in at the machine itself, so log in there "
            "(not over ssh) or log out and in again";
  }
  return r;
}

}  // namespace

// Has three outcomes: no folder found, a folder that checkFolder refuses, and a usable one. All
// three give the same keys, folder, rule and tried, so a script can read them without knowing
// which outcome it got; folder and rule are empty when nothing was found.
CheckResult checkDatabaseFolder(const DataLookup& found) {
  if (!found.database) {
    CheckResult r = problem("database-folder", "no code database found; " + found.triedText(),
                            std::string(installDatabase));
    r.facts = {{"folder", std::string()}, {"rule", std::string()}, {"tried", pathTexts(found.tried)}};
    return r;
  }
  const std::string rule(describe(found.database->rule));
  // The lookup may name a folder that still fails this check. The text then says which lookup rule
  // gave the folder, so that the user knows which setting to change.
  if (auto folder = checkFolder(found.database->dir); !folder) {
    CheckResult r = problem("database-folder", folder.reason() + " (given by " + rule + ")",
                            std::string(installDatabase));
    r.facts = {{"folder", found.database->dir.string()}, {"rule", rule}, {"tried", pathTexts(found.tried)}};
    return r;
  }
  CheckResult r =
      fine("database-folder", "code database in " + found.database->dir.string() + ", found by " + rule);
  r.facts = {{"folder", found.database->dir.string()}, {"rule", rule}, {"tried", pathTexts(found.tried)}};
  return r;
}

// Gives nothing without a database, since there is no folder to read. runChecks calls it only
// after checkDatabaseFolder was ok, so a refused folder is not reported a second time as damaged
// files.
std::optional<CheckResult> checkDatabaseFiles(const DataLookup& found) {
  if (!found.database) return std::nullopt;
  const std::filesystem::path& dir = found.database->dir;
  const DatabaseCheck check = checkDatabase(dir);
  std::vector<std::string> problems;
  // An empty problem text marks a file with nothing to report, so only the others reach the list.
  for (const auto& f : check.files)
    if (!f.problem.empty()) problems.push_back(f.problem);
  // The verdict comes from check.sound(); the collected problems only supply the wording and the
  // fact.
  CheckResult r =
      check.sound()
          ? fine("database-files", "all " + std::to_string(check.files.size()) +
                                       " data files read whole: " + std::to_string(check.brands) +
                                       " brands, " + std::to_string(check.models) + " models, " +
                                       std::to_string(check.codeSets) + " code sets")
          : problem("database-files",
                    "the database in " + dir.string() + " is damaged: " + joined(problems, "; "),
                    std::string(installDatabase) + " again ('tavo database check' lists every file)");
  // The braces in long{...} choose the variant's number alternative and refuse to compile for a
  // count type that would be narrowed.
  r.facts = {{"problems", problems},
             {"brands", long{check.brands}},
             {"models", long{check.models}},
             {"code-sets", long{check.codeSets}}};
  return r;
}

// Gathers every problem before it decides, so one run names all the missing flags and not just the
// first. When message.dat is not found it returns early with only the folder and rule facts; flags
// and problems are added once there is a folder to look in.
CheckResult checkOwnFiles(const DataLookup& found) {
  constexpr std::string_view reinstall =
      "reinstall tavo-setup: message.dat, the flags, pictures and sounds come with the package";
  if (!found.ownFiles) {
    CheckResult r =
        problem("own-files", "message.dat not found; " + found.triedText(), std::string(reinstall));
    r.facts = {{"folder", std::string()}, {"rule", std::string()}};
    return r;
  }
  const std::string folder = found.ownFiles->dir.string();
  const std::string rule(describe(found.ownFiles->rule));
  const auto whole = loadCatalogue(found.ownFiles->dir);
  // What the window refuses to start without: the catalogue and a flag for each language.
  std::vector<std::string> problems;
  if (!whole) problems.push_back(whole.reason());
  std::vector<std::string> flags;
  // The languages come from the catalogue, so without one there are no flags to look for and its
  // load failure is the only problem listed.
  if (whole) {
    for (const LanguageSection& section : listLanguages(*whole)) {
      // Each language ends up in exactly one list. With five languages and one flag missing, flags
      // holds four paths and problems one reason, and the check fails.
      const auto flag = flagPicture(found.ownFiles->dir, section);
      if (flag)
        flags.push_back(flag->string());
      else
        problems.push_back(flag.reason());
    }
  }
  CheckResult r = problems.empty()
                      ? fine("own-files", "the tool's own files in " + folder + ", found by " + rule + ": " +
                                              std::to_string(flags.size()) + " languages with their flags")
                      : problem("own-files", joined(problems, "; "), std::string(reinstall));
  r.facts = {{"folder", folder}, {"rule", rule}, {"flags", flags}, {"problems", problems}};
  return r;
}

// Searches for the interface and maps the outcome to a result. Each case of the switch returns its
// own result except none, which breaks out to the code below, where the state of the sound output
// decides between a problem and a note.
CheckResult checkInterface(const DoctorInputs& inputs, SoundPath sound) {
  InterfaceSearchResult interface;  // none without a HID layer
  // The layer is dereferenced to build the link, so a null one skips the search and leaves the
  // default-made result.
  if (inputs.hid != nullptr) {
    InterfaceLink link(*inputs.hid);
    link.lockWaitMs = 0;  // a held interface is reported, not waited for
    interface = findInterface(link);
  }
  // Refers into the search result, which lives until the function returns.
  const std::string& path = interface.devicePath;
  switch (interface.found) {
    case InterfaceFound::inUse: {
      CheckResult r = problem("interface", inUseLine(interface),
                              "wait until that program has finished its transfer, or close it");
      r.facts = {
          {"state", std::string("in use")}, {"path", path}, {"holder", hid::describe(interface.holder)}};
      return r;
    }
    // Being refused access has several possible causes, so the node and the udev rules are looked
    // at in a function of their own.
    case InterfaceFound::notOpenable:
      return notOpenable(inputs, path);
    case InterfaceFound::unreadable: {
      CheckResult r = problem("interface", unreadableLine(interface),
                              "unplug the interface and plug it in again, into another USB port if it "
                              "happens again; until then the transfer goes by sound");
      r.facts = {{"state", std::string("cannot be opened")}, {"path", path}, {"reason", interface.reason}};
      return r;
    }
    // Both cases mean an interface that was found and whose release is known, so they share the
    // release text and the facts. Only usb is ok.
    case InterfaceFound::usb:
    case InterfaceFound::otherRelease: {
      const auto releaseText = "0x" + hexDigits(interface.release, 4);
      CheckResult r = interface.found == InterfaceFound::usb
                          ? fine("interface", "interface 04d8:2953 release " + releaseText + " at " + path)
                          : problem("interface",
                                    "interface 04d8:2953 at " + path + " has release " + releaseText +
                                        "; only release 0x0101 takes images over USB",
                                    "unplug it and transfer by sound, or ask the maker's support for an "
                                    "interface of release 0x0101");
      // The state is read from r.ok, so it follows the choice made just above.
      r.facts = {{"state", std::string(r.ok ? "found" : "unsupported release")},
                 {"path", path},
                 {"release", releaseText}};
      return r;
    }
    case InterfaceFound::none:
      break;
  }
  // Starts out as a problem and is softened below if the sound output works. The default is thus
  // the strict one.
  CheckResult r = problem("interface", "no USB infrared interface (04d8:2953) is plugged in",
                          "plug the interface into a USB port; until then the transfer goes by sound "
                          "('tavo sound CODE --play', or the window by itself)");
  if (sound == SoundPath::works) {
    // The sound path alone is a whole set-up.
    r.ok = true;
    // With ok also set, statusOf gives "note" and problemCount passes over the result, so a
    // missing interface alone does not make the doctor exit with a failure.
    r.note = true;
    r.found += "; the transfer goes by sound";
    // Replaces the first fix, whose advice to use sound for now is already said in the found line.
    r.fix = "for the transfer over USB, plug the interface into a USB port";
  }
  r.facts = {{"state", std::string("not found")}};
  return r;
}

// Only the playback probe decides whether the check is ok, and runChecks uses that same answer to
// judge a missing interface.
CheckResult checkSound(const DoctorInputs& inputs) {
  // Without a probe a default-made AlsaProbe is reported, which avoids calling an empty function.
  const sound::AlsaProbe probe = inputs.soundProbe ? inputs.soundProbe() : sound::AlsaProbe{};
  CheckResult r =
      probe.opens
          ? fine("sound", "the sound output ALSA \"" + probe.device + "\" opens (" + probe.what + ")")
          : problem("sound", "no sound output opens: ALSA \"" + probe.device + "\": " + probe.reason,
                    "connect speakers or headphones and check that the sound system runs ('aplay -l' "
                    "lists the sound cards); meanwhile use the USB interface, or write the sound with "
                    "'tavo sound CODE -o FILE' and play it on another machine");
  r.facts = {
      {"device", probe.device}, {"opens", probe.opens}, {"what", probe.what}, {"reason", probe.reason}};
  // The recording device only adds to the text and the facts. If it does not open, the check stays
  // as it was, since the transfer needs playback alone.
  if (const auto mic = inputs.captureProbe ? std::optional(inputs.captureProbe()) : std::nullopt) {
    r.found += "; the sound check records from ALSA \"" + mic->device + "\"" +
               (mic->opens ? " (" + mic->what + ")" : ", which does not open: " + mic->reason);
    // An empty text means that the device did not open; a missing key means that it was not
    // probed.
    r.facts.push_back({"capture", mic->opens ? mic->device + " (" + mic->what + ")" : std::string()});
  }
  return r;
}

// A variable that is set counts as a problem even when its value does nothing, as with
// TAVO_AUDIO=off; the effect text then says so. The three lists grow together, one entry for each
// variable in force.
CheckResult checkOverrides(const DoctorInputs& inputs) {
  std::vector<std::string> inForce;
  std::vector<std::string> names;
  std::vector<std::string> effects;
  if (inputs.audioVariable) {
    inForce.push_back("TAVO_AUDIO=" + *inputs.audioVariable);
    names.push_back("TAVO_AUDIO");
    effects.push_back(*inputs.audioVariable == "none" ? "every sound is silent, the transfer sound too"
                                                      : "TAVO_AUDIO has no effect unless it is \"none\"");
  }
  if (inputs.interfaceVariable) {
    const std::string& v = *inputs.interfaceVariable;
    inForce.push_back("TAVO_INTERFACE=" + v);
    names.push_back("TAVO_INTERFACE");
    effects.push_back(v == "simulated" ? "a simulated interface stands in for the real one"
                      : v == "none"    ? "no interface is ever found"
                                    : "TAVO_INTERFACE has no effect unless it is \"simulated\" or \"none\"");
  }
  // With both variables set to "none", the line reads "TAVO_AUDIO=none, TAVO_INTERFACE=none: "
  // followed by the two effects in the same order, and the fix says to unset "TAVO_AUDIO and
  // TAVO_INTERFACE".
  CheckResult r =
      inForce.empty()
          ? fine("overrides", "neither TAVO_AUDIO nor TAVO_INTERFACE is set")
          : problem("overrides", joined(inForce, ", ") + ": " + joined(effects, "; "),
                    "unset " + joined(names, " and ") + " to use the real sound output and interface");
  r.facts = {{"set", inForce}};
  return r;
}

std::vector<CheckResult> runChecks(const DoctorInputs& inputs) {
  // One lookup serves all the data checks, so they speak of the same folders.
  const DataLookup found = lookUpData(inputs.places);
  std::vector<CheckResult> results;
  results.push_back(checkDatabaseFolder(found));
  // back() is still the folder check here, so nothing may be pushed between these two steps.
  if (results.back().ok)
    if (auto files = checkDatabaseFiles(found)) results.push_back(std::move(*files));
  results.push_back(checkOwnFiles(found));
  // Runs before the interface check, which needs its outcome, but is stored after it to keep the
  // order in which the checks are shown.
  CheckResult sound = checkSound(inputs);
  results.push_back(checkInterface(inputs, sound.ok ? SoundPath::works : SoundPath::fails));
  // The move has to come after sound.ok was read for the interface check.
  results.push_back(std::move(sound));
  results.push_back(checkOverrides(inputs));
  return results;
}

}  // namespace tavo::cli
