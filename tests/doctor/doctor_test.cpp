// tavo doctor in the situations a support call meets, on a simulated
// interface, a stand-in sound probe, made-up device-node facts and udev rules
// folders of the test's own; the JSON read back must say what the lines say.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/doctor_checks.h"
#include "cli/doctor_report.h"
#include "core/data_lookup.h"
#include "core/text_bytes.h"
#include "platform/hid/simulated_hid.h"
#include "tests/doctor/json_value.h"
#include "tests/install/run_program.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tavo::cli::DoctorInputs;
using tavo::hid::SimulatedDevice;
using tavo::test::JsonValue;

// Runs the doctor checks on machines built in temporary folders from the sample data, and compares
// the results with what is printed. The fixture's run() turns a Machine into files, a simulated
// device layer and probe functions, passes them to runChecks and gives the results to
// reportDoctor, whose return value is the exit code. One test walks a table of situations in text
// form, and another parses the JSON form. The remaining tests call the escaping functions, the
// udev rule matcher and the sound check directly, or start the program itself with an isolated
// environment.
const fs::path sampleDir = fs::path(TAVO_SOURCE_DIR) / "data";
// Its vendor and product must be those of the interface, since the tests that install it expect
// the checks to recognise it as the rule for that device.
const std::string toolRule =
    R"(KERNEL=="hidraw*", ATTRS{idVendor}=="04d8", ATTRS{idProduct}=="2953", TAG+="uaccess")";

// The path must stay the one run() answers for in its deviceNode function: for another path there
// would be no owner, mode or access list to report. With opens false the device is listed but
// can't be opened.
SimulatedDevice interfaceOf(std::uint16_t release, bool opens = true) {
  SimulatedDevice d;
  d.path = "/dev/hidraw3";
  d.attributes = {tavo::hid::tavoVendorId, tavo::hid::tavoProductId, release};
  d.opens = opens;
  return d;
}

// What a situation changes in a machine where all is well.
struct Machine {
  bool database = true;
  // Takes effect only together with database, because run() removes one file from the copied set.
  bool damaged = false;
  // When false, only the English picture is left out, so exactly one file is missing.
  bool flags = true;        // a flag picture for each language of message.dat
  std::string commandLine;  // -C: a folder under the test's root; empty: none
  std::vector<SimulatedDevice> devices = {interfaceOf(tavo::hid::tavoUsbRelease)};
  std::map<std::string, std::string> localRules;  // file name: text
  std::map<std::string, std::string> systemRules;
  bool soundOpens = true;
  // Stands for the value of TAVO_AUDIO. Without a value the variable counts as not set, which
  // differs from set but empty.
  std::optional<std::string> audio;
};

// One row of the table: a change to a healthy machine and what the checks must then say. The
// expected texts are compared with every check that fails, so a row with two problems leaves them
// empty; an empty text is found in any string.
struct Situation {
  const char* name;
  std::function<void(Machine&)> change;
  int exitCode;
  // Only the names and their number are used; the bool values are not looked at.
  std::map<std::string, bool> problems;  // the checks that are not ok (others must be)
  std::string inFound;                   // a part of the problem check's found text
  std::string inFix;                     // a part of its fix
  // Text that the fix must not contain. Empty means no such test, because an empty string would be
  // found in every fix.
  std::string notInFix;
  std::string note = {};  // the check that is a note: ok, with a fix that completes the set-up
};

// Each run gets its own numbered folder under one temporary folder, so a test can run several
// machines without the files of one reaching the next.
class Doctor : public ::testing::Test {
 protected:
  // Runs the checks on the machine; out holds what was printed.
  int run(const Machine& m, bool json, std::string& out,
          std::vector<tavo::cli::CheckResult>* checks = nullptr) {
    const fs::path root = dir.path() / std::to_string(runs++);
    const fs::path db = root / "db";
    const fs::path own = root / "own";
    const fs::path local = root / "etc-rules";
    const fs::path system = root / "lib-rules";
    // Creates all four folders even when they stay empty: a machine without a database still has
    // the folder, just with nothing in it. This also creates root.
    for (const auto& d : {db, own, local, system}) fs::create_directories(d);
    fs::copy_file(sampleDir / "message.dat", own / "message.dat");
    for (const char* code : {"it", "en", "de", "fr", "es"})
      if (m.flags || std::string(code) != "en")
        fs::copy_file(sampleDir / (std::string(code) + ".gif"), own / (std::string(code) + ".gif"));
    if (m.database)
      for (std::string_view name : tavo::databaseFileNames) fs::copy_file(sampleDir / name, db / name);
    // Removed after the copy, so the folder is still recognised as a database and the fault shows
    // up in the check of its files, not in the search for the folder.
    if (m.damaged) fs::remove(db / "zelr4.dat");
    for (const auto& [name, text] : m.localRules) tavo::test::writeText(local / name, text);
    for (const auto& [name, text] : m.systemRules) tavo::test::writeText(system / name, text);

    // Must live until runChecks returns, because the inputs hold only a pointer to it.
    tavo::hid::SimulatedHid layer(m.devices);
    DoctorInputs in;
    // Set in every run, also when the folder is empty or when -C names another folder. The -C
    // folder is not created here, which lets a situation name one that doesn't exist.
    in.places.dataDirVariable = db.string();
    if (!m.commandLine.empty()) in.places.commandLine = root / m.commandLine;
    in.places.currentFolder = own;
    // No user or system data folder of the machine: an installed package finds nothing.
    in.places.home = (root / "home").string();
    in.places.xdgDataDirs = (root / "no-system-data").string();
    in.hid = &layer;
    // Describes a node that belongs to root with mode 0600 and an empty access list, the facts
    // expected in the text of the not openable situations. Whether the device opens is decided by
    // the simulated layer and not by these facts.
    in.deviceNode = [](const std::string& path) -> std::optional<tavo::hid::DeviceNode> {
      if (path != "/dev/hidraw3") return std::nullopt;
      return tavo::hid::DeviceNode{"root", "root", 0600, {}, false};
    };
    // The local folder goes first: a file there hides the system file of the same name, even when
    // it is empty, as udev itself does.
    in.rulesFolders = {{local, "local"}, {system, "system"}};
    // Fills in either what or reason, depending on whether the device opens. It refers to the
    // machine of the caller, which outlives the checks.
    in.soundProbe = [&m] {
      tavo::sound::AlsaProbe p;
      p.device = "default";
      p.opens = m.soundOpens;
      if (m.soundOpens)
        p.what = "hw, card Test";
      else
        p.reason = "No such file or directory";
      return p;
    };
    in.audioVariable = m.audio;
    const auto results = tavo::cli::runChecks(in);
    if (checks) *checks = results;
    std::ostringstream text;
    const int code = tavo::cli::reportDoctor(text, results, json);
    out = text.str();
    return code;
  }

  tavo::test::TempDir dir;
  int runs = 0;
};

// Splits at line feeds. The line feed that ends the text adds no empty last entry, so the number
// of lines can be compared with the number of checks.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST_F(Doctor, Situations) {
  const Situation situations[] = {
      {"all well", [](Machine&) {}, 0, {}, "", "", ""},
      {"no database",
       [](Machine& m) { m.database = false; },
       1,
       {{"database-folder", true}},
       "no code database found",
       "tavo database install",
       ""},
      {"damaged database",
       [](Machine& m) { m.damaged = true; },
       1,
       {{"database-files", true}},
       "zelr4.dat",
       "tavo database install",
       ""},
      {"-C names a folder that is not there",
       [](Machine& m) {
         // Without this the variable's folder would hold a database, and the count at the end of
         // the loop would expect six checks instead of five.
         m.database = false;
         m.commandLine = "nonexistent";
       },
       1,
       {{"database-folder", true}},
       "nonexistent is not there (given by the command line)",
       "tavo database install",
       ""},
      {"a flag picture missing",
       [](Machine& m) { m.flags = false; },
       1,
       {{"own-files", true}},
       "own/en.gif is missing",
       "reinstall",
       ""},
      {"no interface, the sound path works",
       [](Machine& m) { m.devices.clear(); },
       0,
       {},
       "",
       "",
       "",
       "interface"},
      {"no interface and no sound device",
       [](Machine& m) {
         // A missing interface alone is just a note, because transfer can go by sound. With the
         // sound device gone as well, both become problems.
         m.devices.clear();
         m.soundOpens = false;
       },
       1,
       {{"interface", true}, {"sound", true}},
       "",
       "",
       ""},
      {"interface of another release",
       [](Machine& m) { m.devices = {interfaceOf(0x0100)}; },
       1,
       {{"interface", true}},
       "release 0x0100",
       "0x0101",
       ""},
      {"not openable, no rule",
       [](Machine& m) { m.devices = {interfaceOf(0x0101, false)}; },
       1,
       {{"interface", true}},
       "owner root, group root, mode 0600, access list none",
       "60-tavo-ir.rules",
       ""},
      {"not openable, rule installed",
       [](Machine& m) {
         m.devices = {interfaceOf(0x0101, false)};
         // The comment line before the rule shows that the whole file is searched. As the rule is
         // present, the fix must ask for replugging and not for another installation.
         m.systemRules["60-tavo-ir.rules"] = "# the tool's rule\n" + toolRule + "\n";
       },
       1,
       {{"interface", true}},
       "lib-rules/60-tavo-ir.rules is installed",
       "plug it in again",
       "install the udev rule"},
      {"not openable, rule masked by a local empty file",
       [](Machine& m) {
         m.devices = {interfaceOf(0x0101, false)};
         m.systemRules["60-tavo-ir.rules"] = toolRule + "\n";
         // Same name as the system file, so this empty file masks it and the rule counts as not
         // installed.
         m.localRules["60-tavo-ir.rules"] = "";
       },
       1,
       {{"interface", true}},
       "no udev rule",
       "install the udev rule",
       ""},
      {"not openable, rule after the seat's rules",
       [](Machine& m) {
         m.devices = {interfaceOf(0x0101, false)};
         // Rule files are applied in order of name. 73-seat-late.rules acts on the uaccess tag, so
         // a tag added by a file starting with 99 comes after it and has no effect.
         m.localRules["99-tavo.rules"] = toolRule + "\n";
       },
       1,
       {{"interface", true}},
       "too late",
       "sorts before 73-seat-late.rules",
       ""},
      {"not openable, rule commented out",
       [](Machine& m) {
         m.devices = {interfaceOf(0x0101, false)};
         // The rule text is all there but behind a comment sign, so a plain search for the ids
         // would wrongly find it.
         m.localRules["60-tavo-ir.rules"] = "# " + toolRule + "\n";
       },
       1,
       {{"interface", true}},
       "no udev rule",
       "install the udev rule",
       ""},
      // Listed as ours but its information unreadable: there, not "not plugged in".
      {"device information unreadable",
       [](Machine& m) { m.devices.front().attributesReadable = false; },
       1,
       {{"interface", true}},
       "/dev/hidraw3 is plugged in, but cannot be opened (its device information cannot be read)",
       "plug it in again",
       "plug the interface into"},
      {"no sound device",
       [](Machine& m) { m.soundOpens = false; },
       1,
       {{"sound", true}},
       "No such file or directory",
       "speakers",
       ""},
      {"sound silenced",
       [](Machine& m) { m.audio = "none"; },
       1,
       {{"overrides", true}},
       "TAVO_AUDIO=none",
       "unset TAVO_AUDIO",
       ""},
  };
  for (const Situation& s : situations) {
    SCOPED_TRACE(s.name);
    // A new healthy machine for every row, so changes don't add up.
    Machine machine;
    s.change(machine);
    std::string text;
    std::vector<tavo::cli::CheckResult> checks;
    EXPECT_EQ(run(machine, false, text, &checks), s.exitCode);
    const auto printed = lines(text);
    // One line for each check and a summary. It has to be an ASSERT because the loop indexes the
    // lines by check.
    ASSERT_EQ(printed.size(), checks.size() + 1);
    for (std::size_t i = 0; i < checks.size(); ++i) {
      const auto& c = checks[i];
      SCOPED_TRACE(c.name);
      // Works in both directions: a listed check that passes fails the test, and so does an
      // unlisted check that reports a problem.
      EXPECT_EQ(!c.ok, s.problems.count(c.name) == 1);
      EXPECT_EQ(c.note, c.name == s.note);
      const std::string status = !c.ok ? "problem" : c.note ? "note" : "ok";
      // Searching backwards from position 0 can match only at the start, so this tests the prefix.
      // The tabs make sure the status and the name are whole fields.
      EXPECT_EQ(printed[i].rfind(status + "\t" + c.name + "\t", 0), 0u) << printed[i];
      // A fix belongs to problems and notes; a plain ok has none.
      EXPECT_EQ(c.fix.empty(), c.ok && !c.note);
      if (c.note) {
        EXPECT_NE(c.found.find("no USB infrared interface"), std::string::npos) << c.found;
        EXPECT_NE(c.found.find("goes by sound"), std::string::npos) << c.found;
        EXPECT_NE(c.fix.find("plug the interface"), std::string::npos) << c.fix;
      }
      if (c.ok) continue;
      EXPECT_NE(c.found.find(s.inFound), std::string::npos) << c.found;
      EXPECT_NE(c.fix.find(s.inFix), std::string::npos) << c.fix;
      if (!s.notInFix.empty()) {
        EXPECT_EQ(c.fix.find(s.notInFix), std::string::npos) << c.fix;
      }
      EXPECT_NE(printed[i].find("\tfix: " + c.fix), std::string::npos);
    }
    const std::string all = std::to_string(checks.size());
    const std::size_t problems = s.problems.size();
    // The summary has three forms: all ok, with the note added if there is one, then one problem,
    // then several. For example, a missing sound device gives 1 problem in 6 checks, and no
    // interface with no sound gives 2 problems in 6 checks.
    EXPECT_EQ(printed.back(),
              problems == 0   ? "summary\tall " + all + " checks ok" + (s.note.empty() ? "" : ", 1 note")
              : problems == 1 ? "summary\t1 problem in " + all + " checks"
                              : "summary\t" + std::to_string(problems) + " problems in " + all + " checks");
    // The database files are checked only when there is a database.
    EXPECT_EQ(checks.size(), machine.database ? 6u : 5u);
  }
}

// --json says what the lines say, under stable keys.
TEST_F(Doctor, JsonReadsBackAsTheLines) {
  Machine locked;
  locked.devices = {interfaceOf(0x0101, false)};
  locked.systemRules["60-tavo-ir.rules"] = toolRule;
  locked.soundOpens = false;
  Machine unplugged;
  unplugged.devices.clear();
  // The three machines cover the three ends of the loop body: interface found, interface missing
  // with a note, and problems. All of them have a database, so there are six checks and the fixed
  // indexes below hold.
  for (const Machine& m : {Machine{}, unplugged, locked}) {
    std::string json;
    std::vector<tavo::cli::CheckResult> checks;
    const int code = run(m, true, json, &checks);
    const auto doc = tavo::test::parseJson(json);
    ASSERT_TRUE(doc) << json;
    ASSERT_TRUE(doc->isObject());
    EXPECT_EQ((*doc)["ok"].boolean(), code == 0);
    const auto& list = (*doc)["checks"].array();
    ASSERT_EQ(list.size(), checks.size());
    int problems = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const JsonValue& c = list[i];
      // Exactly name, status, found, fix and facts, so a key that is added or lost is noticed.
      EXPECT_EQ(c.object().size(), 5u);
      EXPECT_EQ(c["name"].string(), checks[i].name);
      EXPECT_EQ(c["status"].string(), !checks[i].ok ? "problem" : checks[i].note ? "note" : "ok");
      EXPECT_EQ(c["found"].string(), checks[i].found);
      EXPECT_EQ(c["fix"].string(), checks[i].fix);
      EXPECT_TRUE(c["facts"].isObject());
      problems += checks[i].ok ? 0 : 1;
    }
    EXPECT_EQ((*doc)["problems"].number(), problems);
    // Comes before the plain success case, because a note also leaves the exit code at 0 but its
    // facts have no release to compare.
    if (code == 0 && checks[3].note) {
      EXPECT_EQ(list[3]["status"].string(), "note");
      EXPECT_EQ(list[3]["facts"]["state"].string(), "not found");
      continue;
    }
    if (code == 0) {
      EXPECT_EQ(list[3]["facts"]["state"].string(), "found");
      EXPECT_EQ(list[3]["facts"]["release"].string(), "0x0101");
      EXPECT_GT(list[1]["facts"]["brands"].number(), 0);
      continue;
    }
    // Only the locked machine gets here. Index 3 holds the facts about the interface and index 4
    // those about sound.
    const JsonValue& facts = list[3]["facts"];
    EXPECT_EQ(facts["state"].string(), "not openable");
    EXPECT_EQ(facts["path"].string(), "/dev/hidraw3");
    EXPECT_EQ(facts["owner"].string(), "root");
    EXPECT_EQ(facts["mode"].string(), "0600");
    EXPECT_TRUE(facts["acl"].array().empty());
    EXPECT_FALSE(facts["read-write"].boolean());
    EXPECT_NE(facts["rule"].string().find("60-tavo-ir.rules"), std::string::npos);
    EXPECT_EQ(facts["rules-folders"].array().size(), 2u);
    EXPECT_FALSE(list[4]["facts"]["opens"].boolean());
    EXPECT_EQ(list[4]["facts"]["reason"].string(), "No such file or directory");
  }
}

// Every byte of a name or value comes out so that a strict JSON reader takes
// it: UTF-8 as it is, any other byte as its Latin-1 reading.
TEST(DoctorJson, EveryByteIsEscaped) {
  // Bytes that form valid UTF-8 pass through, and others are each read as one Latin-1 character.
  // So 0xE9 becomes C3 A9, and a C3 with nothing after it becomes C3 83. Overlong forms and
  // surrogates are not valid UTF-8 either: C0 AF turns into two characters, C3 80 and C2 AF.
  const struct {
    std::string bytes;
    std::string readBack;  // UTF-8
  } cases[] = {
      {"a \"quoted\" \\ path\twith\ncontrol \x01 bytes", "a \"quoted\" \\ path\twith\ncontrol \x01 bytes"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xba", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xba"},
      {"latin-1 caf\xe9", "latin-1 caf\xc3\xa9"},
      {"\xff\xfe", "\xc3\xbf\xc3\xbe"},
      {"cut \xc3", "cut \xc3\x83"},
      {"overlong \xc0\xaf", "overlong \xc3\x80\xc2\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \xc3\xad\xc2\xa0\xc2\x80"},
      {"escape \x1b[31mred\x7f", "escape \x1b[31mred\x7f"},
  };
  for (const auto& c : cases) {
    const std::string literal = tavo::jsonString(c.bytes);
    const auto back = tavo::test::parseJson(literal);
    ASSERT_TRUE(back) << literal;
    EXPECT_EQ(back->string(), c.readBack) << literal;
    // The value read back may contain the escape character, but the literal itself must not, since
    // it may be printed on a terminal.
    EXPECT_EQ(literal.find('\x1b'), std::string::npos) << literal;
  }
  // The reader is strict: it refuses what is not JSON, raw bytes that are not UTF-8 among them.
  for (const char* bad : {"{\"a\": 1,}", "\"caf\xe9\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\\udc00\""})
    EXPECT_FALSE(tavo::test::parseJson(bad)) << bad;
}

// Text output shows control characters escaped, as `ls -b` does.
TEST(DoctorText, ControlCharactersAreEscaped) {
  // Escapes are octal for each byte, so 0xE9 is shown as 351. C2 9B is valid UTF-8, yet it is
  // escaped because it encodes a control character that terminals can take as the start of a
  // sequence. A backslash is doubled so that it can't be confused with an escape.
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"plain caf\xc3\xa9", "plain caf\xc3\xa9"},
      {"tab\there", "tab\\there"},
      {"line\nbreak\r", "line\\nbreak\\r"},
      {"\x1b[2J\x1b]0;title\x07", "\\033[2J\\033]0;title\\007"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\302\\23331m"},
      {"latin-1 \xe9", "latin-1 \\351"},
      {"back\\slash", "back\\\\slash"},
  };
  for (const auto& c : cases) EXPECT_EQ(tavo::escapedForTerminal(c.bytes), c.shown) << c.shown;
}

TEST(UdevRules, RuleLines) {
  struct Case {
    const char* line;
    bool rule;
  };
  // A line counts when it names both ids and adds the uaccess tag. Upper-case hex digits and
  // blanks around the operators make no difference. A rule that sets a mode and a group instead
  // doesn't count.
  const Case cases[] = {
      {R"(KERNEL=="hidraw*", ATTRS{idVendor}=="04d8", ATTRS{idProduct}=="2953", TAG+="uaccess")", true},
      {R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="04D8", ATTRS{idProduct}=="2953", TAG+="uaccess")", true},
      {R"(KERNEL=="hidraw*", ATTRS{idVendor} == "04d8", ATTRS{idProduct} == "2953", TAG += "uaccess")", true},
      {R"(KERNEL=="hidraw*", ATTRS{idVendor}=="04d8", ATTRS{idProduct}=="2953", MODE="0660", GROUP="plugdev")",
       false},
      {R"(KERNEL=="hidraw*", ATTRS{idVendor}=="04d8", ATTRS{idProduct}=="0001", TAG+="uaccess")", false},
      {R"(# KERNEL=="hidraw*", ATTRS{idVendor}=="04d8", ATTRS{idProduct}=="2953", TAG+="uaccess")", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tavo::cli::isUaccessRuleLine(c.line), c.rule) << c.line;
}

// The program itself: help, a bad argument, and a run on stand-ins that the
// environment selects.
TEST(DoctorCommand, RunsAsACommand) {
  tavo::test::TempDir root;
  // Starts the program in the temporary folder with an environment that holds none of the caller's
  // settings, plus the two overrides. The overrides are themselves a problem for the checks, so a
  // normal run ends with 1 and not 0.
  auto call = [&root](std::vector<std::string> args) {
    tavo::test::ProgramCall c = tavo::test::tavoCall(std::move(args));
    c.env = tavo::test::isolatedEnvironment(root.path());
    c.env["TAVO_INTERFACE"] = "simulated";
    c.env["TAVO_AUDIO"] = "none";
    c.folder = root.path();
    return tavo::test::runProgram(c);
  };
  EXPECT_EQ(call({"help", "doctor"}).exitCode, 0);
  // Exit code 2 marks a wrong command line, apart from the 1 for problems found. The message must
  // name the argument at fault.
  for (const auto& [args, inError] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"doctor", "--yaml"}, "--yaml"}, {{"doctor", "--json", "--json"}, "--json given twice"}}) {
    const auto bad = call(args);
    EXPECT_EQ(bad.exitCode, 2) << inError;
    EXPECT_NE(bad.err.find(inError), std::string::npos) << bad.err;
  }

  const auto run = call({"-C", sampleDir.string(), "doctor"});
  EXPECT_EQ(run.exitCode, 1) << run.out;  // the overrides are in force
  EXPECT_NE(run.out.find("ok\tinterface\tinterface 04d8:2953 release 0x0101 at simulated:tavo-ir"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("problem\toverrides\tTAVO_AUDIO=none, TAVO_INTERFACE=simulated"), std::string::npos)
      << run.out;
  const auto json = call({"-C", sampleDir.string(), "doctor", "--json"});
  EXPECT_EQ(json.exitCode, 1);
  const auto doc = tavo::test::parseJson(json.out);
  ASSERT_TRUE(doc) << json.out;
  EXPECT_FALSE((*doc)["ok"].boolean());

  // A report that cannot be written is said, whatever the checks found.
  for (const char* format : {"--json", ""}) {
    tavo::test::ProgramCall full = tavo::test::tavoCall({"-C", sampleDir.string(), "doctor"});
    // The text form adds no argument at all; an empty one would still be passed to the program.
    if (*format != '\0') full.args.push_back(format);
    full.env = tavo::test::isolatedEnvironment(root.path());
    // Every write to this device fails with No space left on device. The error output is compared
    // as a whole, so nothing else may be printed there.
    full.outputFile = "/dev/full";
    const auto lost = tavo::test::runProgram(full);
    EXPECT_NE(lost.exitCode, 0) << format;
    EXPECT_EQ(lost.err, "tavo: cannot write the report: No space left on device\n") << format;
  }
}

// A folder and a variable with bytes that are not UTF-8 and escape sequences:
// the JSON stays JSON, and nothing raw reaches the terminal.
TEST(DoctorCommand, NamesThatAreNotTextBreakNothing) {
  tavo::test::TempDir root;
  // Holds a byte that is not UTF-8, a colour sequence and a tab, which need different treatment in
  // the two output forms.
  const std::string folderName = "caf\xe9 \x1b[31mred\tdb";
  const fs::path db = root.path() / folderName;
  fs::create_directories(db);
  tavo::test::ProgramCall c = tavo::test::tavoCall({"-C", db.string(), "doctor", "--json"});
  c.env = tavo::test::isolatedEnvironment(root.path());
  c.env["TAVO_INTERFACE"] = "\xff\xfe\x1b]0;owned\x07";
  c.env["TAVO_AUDIO"] = "none";
  c.folder = root.path();
  const auto json = tavo::test::runProgram(c);
  const auto doc = tavo::test::parseJson(json.out);
  ASSERT_TRUE(doc) << json.out;
  const tavo::test::JsonArray& checks = (*doc)["checks"].array();
  ASSERT_FALSE(checks.empty());
  // The parser undoes the JSON escapes, so the escape character and the tab come back as they
  // were, while the 0xE9 byte comes back as its UTF-8 form, C3 A9.
  EXPECT_EQ(checks[0]["facts"]["folder"].string(), (root.path() / "caf\xc3\xa9 \x1b[31mred\tdb").string());

  // Keeps the first argument that tavoCall put in front and drops --json. The new list copies that
  // string before the old arguments are replaced.
  c.args = {c.args[0], "-C", db.string(), "doctor"};
  const auto text = tavo::test::runProgram(c);
  EXPECT_EQ(text.out.find('\x1b'), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("\xff"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("caf\\351 \\033[31mred\\tdb"), std::string::npos) << text.out;
  // A line break that got through from a name would leave a line without one of these beginnings.
  for (const auto& line : lines(text.out))
    EXPECT_TRUE(line.starts_with("ok\t") || line.starts_with("problem\t") || line.starts_with("summary\t"))
        << line;
}

// The sound check names the capture device it records from, or why it does not open.
TEST(DoctorChecks, SoundNamesTheCaptureDevice) {
  // Stores the text in what or in reason, depending on opens, as a real probe would fill only one
  // of them.
  const auto probe = [](bool opens, const char* what) {
    tavo::sound::AlsaProbe p;
    p.device = "default";
    p.opens = opens;
    (opens ? p.what : p.reason) = what;
    return p;
  };
  const struct {
    bool opens;
    const char* what;
    const char* found;
  } cases[] = {
      {true, "hw, card Mic", "the sound check records from ALSA \"default\" (hw, card Mic)"},
      {false, "No such device",
       "the sound check records from ALSA \"default\", which does not open: No such device"},
  };
  for (const auto& c : cases) {
    tavo::cli::DoctorInputs in;
    // Playback works in both cases, so any difference in the result comes from the capture device.
    in.soundProbe = [&] { return probe(true, "hw, card Test"); };
    in.captureProbe = [&] { return probe(c.opens, c.what); };
    const auto r = tavo::cli::checkSound(in);
    EXPECT_TRUE(r.ok) << "a missing microphone is no problem for the transfer";
    EXPECT_NE(r.found.find(c.found), std::string::npos) << r.found;
  }
}

}  // namespace
