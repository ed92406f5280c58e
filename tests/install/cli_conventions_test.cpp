// What shell users expect of tavo: --option=value, help COMMAND, - for standard
// input and output, no binary data on a terminal, a reason for every failure,
// a failed write that ends in failure, and the data found from any folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/data_lookup.h"
#include "tests/install/run_program.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using tavo::test::namesIn;
using tavo::test::slurp;

using tavo::test::ProgramCall;
using tavo::test::ProgramRun;
using tavo::test::runProgram;

// Built from the TAVO_SOURCE_DIR macro, so the sample database is found in the source tree
// whatever folder the tests are started from. The tests only read it; the one that needs a changed
// database copies it first.
const std::filesystem::path sampleDir = std::filesystem::path(TAVO_SOURCE_DIR) / "data";

// Each test gets its own fixture, so SetUp runs afresh before every one. The reference outputs
// come from the program itself: the tests compare one way of asking with another, not with stored
// bytes, and check sizes apart from that.
class CliConventions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to exist before the first run(), which uses it as the current folder of the
    // program.
    std::filesystem::create_directories(work());
    // Sample code files that build, and files of sizes that no code file has.
    for (const auto& [size, sample] : {std::pair{9, "single_key.zel"}, std::pair{279, "header_no_timer.zel"},
                                       std::pair{765, "full_header_timer.zel"}})
      std::filesystem::copy_file(sampleDir / "codes" / sample,
                                 work() / ("codes-" + std::to_string(size) + ".zel"));
    // These sizes sit at the edges of the good ones: nothing at all, one byte more than 9, and 9
    // bytes more than 765. The parentheses matter: the string is that many bytes of 0x01, and size
    // 0 leaves an empty file.
    for (int size : {0, 10, 774})
      std::ofstream(work() / ("codes-" + std::to_string(size) + ".zel"), std::ios::binary)
          << std::string(static_cast<std::size_t>(size), '\x01');
    // Both commands write to standard output, so they leave no file behind in work(). Their exit
    // codes are not looked at here; the first test checks the size of image before it relies on
    // it.
    image = run({"-C", sampleDir.string(), "image", "1", "-o", "-"}).out;
    sound = run({"-C", sampleDir.string(), "sound", "1", "-o", "-"}).out;
  }
  // A folder below root, not root itself: helper files such as alsa.conf and many-brands go beside
  // it, and a test that counts the entries of work() sees only code files and outputs.
  std::filesystem::path work() const { return root.path() / "work"; }

  // Runs tavo in work() with the isolated environment below root and input on its standard input.
  // Tests that need a terminal, another output file, a size limit or a different folder build
  // their own ProgramCall instead.
  ProgramRun run(std::vector<std::string> args, const std::string& input = {}) const {
    ProgramCall call = tavo::test::tavoCall(std::move(args));
    call.env = tavo::test::isolatedEnvironment(root.path());
    call.folder = work();
    call.input = input;
    return runProgram(call);
  }

  tavo::test::TempDir root;
  // What "image 1" and "sound 1" give for the sample database. The sound also serves as input:
  // decoding it must give the image back byte for byte.
  std::string image;
  std::string sound;
};

// One table of command lines, each run as a program of its own. A row fixes the exit code, the
// output and the error text, so a new option or message is covered by adding a row.
TEST_F(CliConventions, OptionsStandardStreamsAndHelp) {
  // Stops the test at once when the reference is wrong. With an empty image, the rows that expect
  // it would pass for a command that prints nothing.
  ASSERT_EQ(image.size(), 448u);
  const std::string db = sampleDir.string();
  const std::string code9 = (work() / "codes-9.zel").string();
  // An empty out means that nothing may be printed, and "*" that the output is not compared. An
  // empty errorPart demands an empty standard error; otherwise the text must occur in a message of
  // a single line.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int exitCode;
    std::string out;  // "*": any
    std::string errorPart;
  };
  // Refused command lines expect 2, and so does an input that cannot be opened, such as a folder.
  // An empty sound, an output that cannot be made and a brand without a match expect 1. The row
  // with "-o -C" succeeds with empty output because the image goes to a file named -C in work().
  const Case cases[] = {
      {"--data=DIR", {"--data=" + db, "image", "1"}, "", 0, image, ""},
      {"--output=- and --timer=N", {"-C", db, "image", "1", "--timer=5", "--output=-"}, "", 0, "*", ""},
      {"-o - writes standard output", {"-C", db, "image", "1", "-o", "-"}, "", 0, image, ""},
      {"decode - reads a pipe", {"decode", "-"}, sound, 0, image, ""},
      {"decode --output=-", {"decode", "-", "--output=-"}, sound, 0, image, ""},
      {"--file - reads a pipe", {"-C", db, "image", "--file", "-"}, slurp(code9), 0, "*", ""},
      {"--file= reads the file", {"-C", db, "image", "--file=" + code9}, "", 0, "*", ""},
      {"help COMMAND", {"help", "brand"}, "", 0, "*", ""},
      {"--version", {"--version"}, "", 0, "*", ""},
      {"empty -o", {"-C", db, "image", "1", "-o", ""}, "", 2, "", "-o needs a file name"},
      {"empty --output=", {"-C", db, "image", "1", "--output="}, "", 2, "", "-o needs a file name"},
      {"empty -o of decode", {"decode", "-", "-o", ""}, sound, 2, "", "-o needs a file name"},
      {"unknown --play=1", {"-C", db, "image", "1", "--play=1"}, "", 2, "", "unknown option"},
      {"decode of nothing", {"decode", "-"}, "", 1, "", "tavo: "},
      {"decode of a folder", {"decode", work().string()}, "", 2, "", "folder"},
      {"decode of a missing file", {"decode", "none.wav"}, "", 2, "", "No such file or directory"},
      {"-o into a missing folder",
       {"-C", db, "image", "1", "-o", "none/x.bin"},
       "",
       1,
       "",
       "No such file or directory"},
      {"brand without a candidate", {"-C", db, "brand", "QQQQQQQQ"}, "", 1, "", "no brand is close enough"},
      {"no database anywhere",
       {"brand", "X"},
       "",
       2,
       "",
       (root.path() / "home/.local/share/tavo-setup").string()},
      {"-C without a folder", {"-C"}, "", 2, "", "needs a folder"},
      {"-V", {"-V"}, "", 0, "*", ""},
      {"-h before a command", {"-h", "brand"}, "", 0, "*", ""},
      {"-CDIR", {"-C" + db, "image", "1"}, "", 0, image, ""},
      {"-C after the command", {"image", "1", "-C", db}, "", 0, image, ""},
      {"--data= after the command", {"brand", "MIRADINE", "--data=" + db}, "", 0, "*", ""},
      {"-C given twice", {"-C", db, "brand", "X", "-C", db}, "", 2, "", "-C given twice"},
      {"-C as the value of -o is a file name", {"-C", db, "image", "1", "-o", "-C"}, "", 0, "", ""},
      {"-o joined to its value", {"-C", db, "image", "1", "-o-"}, "", 0, image, ""},
      {"-- before the command", {"-C", db, "--", "brand", "MIRADINE"}, "", 0, "*", ""},
      {"-- before a brand text", {"-C", db, "brand", "--", "MIRADINE"}, "", 0, "*", ""},
      {"-C after -- is a brand text",
       {"-C", db, "brand", "--", "-C", "X"},
       "",
       2,
       "",
       "brand needs one TEXT"},
      {"unknown option before the command", {"-X", "brand"}, "", 2, "", "unknown option '-X'"},
      {"brand --list=x", {"-C", db, "brand", "--list=x"}, "", 2, "", "unknown option '--list=x'"},
      {"brand --list twice", {"-C", db, "brand", "--list", "--list"}, "", 2, "", "--list given twice"},
      {"doctor --json twice", {"doctor", "--json", "--json"}, "", 2, "", "--json given twice"},
      {"decode -o twice", {"decode", "-", "-o", "a", "-o", "b"}, sound, 2, "", "-o given twice"},
      {"sound --play twice", {"-C", db, "sound", "1", "--play", "--play"}, "", 2, "", "--play given twice"},
      {"sound --check twice",
       {"-C", db, "sound", "1", "--play", "--check", "--check"},
       "",
       2,
       "",
       "--check given twice"},
      {"send --simulate twice",
       {"-C", db, "send", "1", "--simulate", "--simulate"},
       "",
       2,
       "",
       "--simulate given twice"},
      {"try --play twice",
       {"-C", db, "try", "MIRADINE", "--play", "--play"},
       "y\n",
       2,
       "",
       "--play given twice"},
      {"try --simulate twice",
       {"-C", db, "try", "MIRADINE", "--send", "--simulate", "--simulate"},
       "y\n",
       2,
       "",
       "--simulate given twice"},
      {"program --send twice",
       {"-C", db, "program", "MIRADINE", "X", "--send", "--send"},
       "",
       2,
       "",
       "--send given twice"},
      {"program --simulate twice",
       {"-C", db, "program", "MIRADINE", "X", "--send", "--simulate", "--simulate"},
       "",
       2,
       "",
       "--simulate given twice"},
      {"database check of an empty name", {"database", "check", ""}, "", 2, "", "not an empty one"},
      {"an empty command", {""}, "", 2, "", "the command name is empty"},
      {"help of an empty command", {"help", ""}, "", 2, "", "the command name is empty"},
      {"models with an option",
       {"-C", db, "models", "0", "KL", "--all"},
       "",
       2,
       "",
       "unknown option '--all'"},
  };
  // The checks are EXPECT, not ASSERT, so one bad row does not hide those after it; the name in
  // each message tells which row failed.
  for (const Case& c : cases) {
    const ProgramRun r = run(c.args, c.input);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
    if (c.out != "*") {
      // Compared inside EXPECT_TRUE so that a mismatch reports only a byte count instead of
      // printing binary data into the test log.
      EXPECT_TRUE(r.out == c.out) << c.name << ": " << r.out.size() << " bytes";
    }
    if (c.errorPart.empty()) {
      EXPECT_EQ(r.err, "") << c.name;
    } else {
      EXPECT_NE(r.err.find(c.errorPart), std::string::npos) << c.name << ": " << r.err;
      // The first line break must be the last character: "abc\n" has size 4 and its break at 3. An
      // empty text would pass as well, since npos equals 0 - 1 in unsigned arithmetic, but the
      // search just before fails on it.
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": one line: " << r.err;
    }
  }
  EXPECT_EQ(run({"help", "image"}).out, run({"image", "--help"}).out);
  EXPECT_EQ(run({"--version"}).out, run({"-V"}).out);
  const std::string help = run({"--help"}).out;
  // Scripts depend on the exit codes, so the general help has to list them; the fragments tie each
  // number to the start of its explanation.
  for (const char* code : {"3 no", "4 a failure on the wire", "5 another program holds", "130 (143)"})
    EXPECT_NE(help.find(code), std::string::npos) << code << " in\n" << help;
  for (const char* command : {"image", "sound", "decode"})
    EXPECT_NE(run({command, "--help"}).out.find("--output=OUT"), std::string::npos) << command;
  // rfind with position 0 can match only at the very start, so this asks whether the output begins
  // with the version line. TAVO_VERSION must be a string literal, as it is joined to its
  // neighbours at compile time.
  EXPECT_EQ(run({"--version"}).out.rfind("tavo " TAVO_VERSION "\n", 0), 0u);
  EXPECT_NE(run({"--version"}).out.find("GPL-3.0-or-later"), std::string::npos);
}

// "--" ends the options of every command once: each word after it is an
// operand however it starts, and --help after it is no request for help. A
// "--" that is the value of an option is only that value.
TEST_F(CliConventions, DoubleDashEndsTheOptionsOfEveryCommand) {
  const std::string db = sampleDir.string();
  // The same request without "--" gives the bytes that the row with "--" must reproduce.
  const std::string program = run({"-C", db, "program", "corvante", "CV-14M938", "-o", "-"}).out;
  ASSERT_EQ(program.size(), 448u);
  struct Case {
    std::vector<std::string> args;  // after -C DIR
    std::string input;
    int exitCode;
    std::string out;  // "*": any
    std::string errorPart;
  };
  // Many rows put a word that looks like an option after "--" and expect it to be counted or read
  // as an operand: "image 1 -- --timer" fails for a second code number, not for a timer without a
  // value. In "image -o -- --help" the "--" is taken by -o, so --help is still an option and the
  // command succeeds.
  const Case cases[] = {
      {{"image", "-o", "-", "--", "1"}, "", 0, image, ""},
      {{"image", "1", "--", "--timer"}, "", 2, "", "more than one code number"},
      {{"sound", "-o", "-", "--", "1"}, "", 0, sound, ""},
      {{"sound", "--", "--test"}, "", 2, "", "the code number must be"},
      {{"send", "--simulate", "--", "1"}, "", 0, "*", ""},
      {{"send", "--simulate", "--", "-1"}, "", 2, "", "the code number must be"},
      {{"codes", "--", "MIRADINE"}, "", 0, "*", ""},
      {{"codes", "MIRADINE", "--", "--category"}, "", 2, "", "codes takes one BRAND"},
      {{"try", "--send", "--simulate", "--", "MIRADINE"}, "y\n", 0, "*", ""},
      {{"try", "MIRADINE", "--send", "--", "--simulate"}, "y\n", 2, "", "try takes one BRAND"},
      {{"program", "-o", "-", "--", "corvante", "CV-14M938"}, "", 0, program, ""},
      {{"program", "corvante", "CV-14M938", "-o", "-", "--", "--play"},
       "",
       2,
       "",
       "program needs BRAND and MODEL"},
      {{"models", "--", "MIRADINE", "--all"}, "", 1, "", ""},
      {{"model", "--", "--1"}, "", 2, "", "RECORD must be a record number"},
      {{"brand", "--", "--help"}, "", 1, "", "no brand is close enough to \"--help\""},
      {{"image", "-o", "--", "--help"}, "", 0, "*", ""},  // the value of -o ends nothing
      {{"decode", "-o", "-", "--", "-"}, sound, 0, image, ""},
      {{"decode", "--", "-o"}, "", 2, "", "No such file or directory"},
      {{"database", "--", "info", "--x"}, "", 2, "", "database needs info"},
      {{"doctor", "--json", "--"}, "", 1, "*", ""},
      {{"doctor", "--", "--json"}, "", 2, "", "unknown argument '--json'"},
  };
  for (const Case& c : cases) {
    // The database goes in front of every row, also for commands such as decode that are run
    // without one elsewhere.
    std::vector<std::string> args = {"-C", db};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // These rows have no name, so the joined words stand in for one in the messages.
    std::string name;
    for (const std::string& arg : c.args) name += arg + ' ';
    const ProgramRun r = run(args, c.input);
    EXPECT_EQ(r.exitCode, c.exitCode) << name << ": " << r.err;
    if (c.out != "*") {
      EXPECT_TRUE(r.out == c.out) << name << ": " << r.out.size() << " bytes";
    }
    if (c.errorPart.empty()) {
      // Looser than the table of the test before: only a message starting with "tavo: " counts
      // against the row, and other text on standard error is let through. Rows that end with 1 and
      // no expected message depend on this.
      EXPECT_EQ(r.err.find("tavo: "), std::string::npos) << name << ": " << r.err;
    } else {
      EXPECT_NE(r.err.find(c.errorPart), std::string::npos) << name << ": " << r.err;
    }
  }
}

TEST_F(CliConventions, CodeFilesGetTheWindowsAcceptance) {
  // The sizes are those of the files made in SetUp, and the file name is built from the size. So
  // 279 reads codes-279.zel and must give an image of 448 bytes, while 10 reads codes-10.zel and
  // must be refused.
  const struct {
    int size;
    int exitCode;
  } cases[] = {{9, 0}, {279, 0}, {765, 0}, {0, 1}, {10, 1}, {774, 1}};
  for (const auto& c : cases) {
    const auto file = (work() / ("codes-" + std::to_string(c.size) + ".zel")).string();
    const ProgramRun byName = run({"-C", sampleDir.string(), "image", "--file", file, "-o", "-"});
    // The same bytes through a pipe, where the program has no file name or file size to go by.
    // Both ways must accept and refuse alike.
    const ProgramRun byPipe = run({"-C", sampleDir.string(), "image", "--file", "-", "-o", "-"}, slurp(file));
    for (const ProgramRun& r : {byName, byPipe}) {
      EXPECT_EQ(r.exitCode, c.exitCode) << c.size << " bytes: " << r.err;
      if (c.exitCode == 0) {
        EXPECT_EQ(r.out.size(), 448u);
      } else {
        EXPECT_NE(r.err.find("is not a code file"), std::string::npos) << r.err;
      }
    }
    // Holds for refused files too: neither way may print something that the other does not.
    EXPECT_EQ(byName.out, byPipe.out);
  }
}

TEST_F(CliConventions, BinaryIsKeptOffATerminal) {
  // No -o is given, so the image would go to standard output, which here is a terminal. The
  // refusal has to name the way out, -o FILE, and print none of the image.
  ProgramCall call = tavo::test::tavoCall({"-C", sampleDir.string(), "image", "1"});
  call.outputTerminal = true;
  const ProgramRun refused = runProgram(call);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("-o FILE"), std::string::npos) << refused.err;

  call = tavo::test::tavoCall({"-C", sampleDir.string(), "brand", "MIRADIN"});
  // Set again because the assignment above replaced the whole call, this field included.
  call.outputTerminal = true;
  EXPECT_EQ(runProgram(call).exitCode, 0) << "text goes to a terminal";
}

// The reason of the write that failed is kept whether the output fails at
// the end (short) or while the command still runs (longer than any buffer).
TEST_F(CliConventions, AFailedWriteEndsInFailureWithItsReason) {
  // The sample database gives only short lists, so a large one is generated for the case where
  // output fails while the command is still printing. The size check below makes sure that the
  // list really is that long.
  const auto many = root.path() / "many-brands";
  tavo::test::ProgramCall makedb;
  makedb.args = {TAVO_BIN_DIR "/tavo-makedb", "--brands", "8000", "--models", "8000", many.string()};
  ASSERT_EQ(runProgram(makedb).exitCode, 0);
  ASSERT_GT(run({"-C", many.string(), "brand", "--list"}).out.size(), 100000u);
  const std::string db = sampleDir.string();
  // Every row starts with -C and a folder and has at least four words, because the messages below
  // use args[2] and args[3] to name the command.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-C", db, "image", "1"},
        std::vector<std::string>{"-C", db, "sound", "1", "-o", "-"},
        std::vector<std::string>{"-C", db, "brand", "MIRADIN"},
        std::vector<std::string>{"-C", db, "database", "info"},
        std::vector<std::string>{"-C", many.string(), "brand", "--list"}}) {
    ProgramCall call = tavo::test::tavoCall(args);
    call.env = tavo::test::isolatedEnvironment(root.path());
    // Linux fails every write to this device with "no space left", so no disk has to be filled. An
    // output that is merely buffered shows the failure only when it is flushed, which is why the
    // short rows matter.
    call.outputFile = "/dev/full";
    const ProgramRun r = runProgram(call);
    EXPECT_EQ(r.exitCode, 1) << args[2] << ' ' << args[3];
    // The whole of standard error is compared: the reason must appear once, with no second message
    // after it.
    EXPECT_EQ(r.err, "tavo: cannot write to standard output: No space left on device\n")
        << args[2] << ' ' << args[3];
  }
}

TEST_F(CliConventions, AFullDiskKeepsTheOldOutputAndLeavesNoTemporary) {
  const auto target = work() / "old.wav";
  std::ofstream(target) << "the previous sound";
  ProgramCall call = tavo::test::tavoCall({"-C", sampleDir.string(), "sound", "1", "-o", target.string()});
  // A write past the limit fails with "File too large", which stands in for a full disk without
  // needing one.
  call.fileSizeLimit = 4096;  // the sound is far longer
  const ProgramRun r = runProgram(call);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  EXPECT_EQ(slurp(target), "the previous sound");
  // Three copied code files, three made ones and old.wav. A temporary file left behind would make
  // it eight.
  EXPECT_EQ(namesIn(work()).size(), 7u) << "six code files and the old sound";
}

TEST_F(CliConventions, PlayingWithoutASoundDeviceFails) {
  // An empty ALSA configuration has no "default" device, so nothing can sound.
  const auto config = root.path() / "alsa.conf";
  std::ofstream(config) << "";
  ProgramCall call = tavo::test::tavoCall({"-C", sampleDir.string(), "sound", "1", "--play"});
  // ALSA reads its configuration from the file named in ALSA_CONFIG_PATH, so the result does not
  // depend on the sound hardware of the machine. TAVO_AUDIO gets no value, so that a setting of
  // the tester cannot choose another output.
  call.env = {{"TAVO_AUDIO", std::nullopt}, {"ALSA_CONFIG_PATH", config.string()}};
  const ProgramRun r = runProgram(call);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no sound device opens"), std::string::npos) << r.err;
}

TEST_F(CliConventions, DataFoundFromAnUnrelatedFolder) {
  ProgramCall call = tavo::test::tavoCall({"brand", "MIRADIN"});
  call.env = tavo::test::isolatedEnvironment(root.path());
  // The isolated environment alone leads to no database, as the row "no database anywhere" shows.
  // With "/" as the folder and no -C, the variable is what leads the program to the data.
  call.env["TAVO_DATA_DIR"] = sampleDir.string();
  call.folder = "/";
  const ProgramRun r = runProgram(call);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Compared as a whole, so the order of the candidates and the tabs between the fields are part
  // of what scripts may rely on.
  EXPECT_EQ(r.out, "candidate\t1\t8\tMIRADINE\ncandidate\t2\t2\tMIRADYNE\n");
}

// A folder, a FIFO with no writer and an endless device, given where a file is
// read: refused at once with a reason, never waited on or read without end.
TEST_F(CliConventions, OnlyRegularFilesAreRead) {
  const std::string db = sampleDir.string();
  const auto folder = work() / "a-folder";
  const auto fifo = work() / "a-fifo";
  std::filesystem::create_directory(folder);
  // Opening a FIFO to read normally blocks until a writer opens it, and none ever does here. A
  // program that just opened its input would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A database whose brand table is a FIFO.
  const auto fifoDb = work() / "fifo-db";
  // Works on a copy, so the sample database stays as it is for the other tests. The table must be
  // removed before the FIFO is made, because mkfifo fails when the name exists.
  std::filesystem::copy(sampleDir, fifoDb, std::filesystem::copy_options::recursive);
  std::filesystem::remove(fifoDb / "zelr3.dat");
  ASSERT_EQ(::mkfifo((fifoDb / "zelr3.dat").c_str(), 0600), 0);

  for (const std::string& input : {folder.string(), fifo.string(), std::string("/dev/zero")}) {
    // Built anew for each input, as the path is part of the arguments.
    const std::vector<std::vector<std::string>> calls = {
        {"decode", input, "-o", "-"},
        {"-C", db, "image", "--file", input, "-o", "-"},
        {"-C", db, "sound", "--file", input, "-o", "-"},
    };
    for (const auto& args : calls) {
      const ProgramRun r = run(args);
      EXPECT_NE(r.exitCode, 0) << args[0] << " " << input;
      // -1 also differs from 0, so without this check a program that hung until it was stopped
      // would count as a proper refusal.
      EXPECT_NE(r.exitCode, -1) << args[0] << " " << input << ": ended by a signal or the time limit";
      EXPECT_TRUE(r.out.empty()) << args[0] << " " << input;
      EXPECT_NE(r.err.find(input), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
  }
  // The FIFO now sits inside the database instead of on the command line. The search for a brand
  // needs that table, so it must fail with 2 and name the file rather than wait for it.
  const ProgramRun brand = run({"-C", fifoDb.string(), "brand", "MIRADIN"});
  EXPECT_EQ(brand.exitCode, 2) << brand.err;
  EXPECT_NE(brand.err.find("zelr3.dat"), std::string::npos) << brand.err;
}

}  // namespace
