// tavo codes, try and program, and brands by name, run as a program on a
// database that both searches and builds images.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/install/run_program.h"
#include "tests/support/code_db.h"
#include "tests/support/search_db.h"

namespace {

using tavo::test::ProgramRun;

// Runs the tavo program on a temporary data folder and judges it by exit code, standard output and
// standard error. SetUp fills the folder before each test, tavo() runs one command on it with
// prepared answers as input, and linesStarting() picks lines of one kind out of the output. Calls
// within a test share that folder, so a file written by one is there for the next. The exit codes
// expected are 0 for success, 1 when a well-formed request comes to nothing, 2 for refused
// arguments and 3 when the interface is absent.
class CodeSetCommands : public ::testing::Test {
 protected:
  // A model's last number leads to a row of the third list: KV-11 has 11, and {11, 0, 1, 200}
  // gives it category 1 and code set 200. Number 16 has no row, which leaves KV 17, KV17 and G1
  // without a code set. Models and brands are numbered from 1 by position, so inserting one shifts
  // the numbers expected below.
  void SetUp() override {
    // Brand 1 (SONY) links brand 3; code sets 200 and 300 have three models
    // each, 50 one; 4000 is a code set the builder refuses without a file.
    ::fixture::writeDatabase(dir.path(),
                             {{"SONY", 3}, {"AIWA", 0}, {"SONY VIDEO", 0}, {"SANYO", 0}, {"GRUNDIG", 0}},
                             {
                                 {"KV-10", 1, 0, 10},
                                 {"KV-11", 1, 0, 11},
                                 {"KV-12", 3, 0, 10},
                                 {"KV-13", 1, 0, 12},
                                 {"KV-14", 1, 0, 13},
                                 {"KV-15", 1, 0, 14},
                                 {"KV-16", 1, 0, 15},
                                 {"KV 17", 1, 0, 16},  // no code set
                                 {"KV17", 3, 0, 16},   // the same name without separators
                                 {"A1", 2, 0, 20},
                                 {"A2", 2, 0, 21},
                                 {"G1", 5, 0, 16},  // a brand without code sets
                             },
                             {{10, 0, 0, 300},
                              {11, 0, 1, 200},
                              {12, 0, 1, 200},
                              {13, 0, 1, 300},
                              {14, 0, 1, 200},
                              {15, 0, 2, 50},
                              {20, 0, 3, 4000},
                              {21, 0, 3, 50}});
    tavo::fixture::Database codes = tavo::fixture::standardTables();
    // The remainder makes the code fit a byte and still differ between the sets: 50, 200 and 300 %
    // 256 = 44. Code set 4000 is left out on purpose, since the tests need one that cannot be
    // built.
    for (const int code : {50, 200, 300})
      codes.addCodeSet(code,
                       tavo::fixture::keysUsing({{1, static_cast<std::uint8_t>(code % 256), 0x11, 0, 0, 0}}));
    // Goes to the folder that already holds the brand and model files, so a single -C serves both
    // searching and building.
    codes.write(dir.path());
  }

  // Puts -C and the folder ahead of the command, so callers pass just the command and its
  // arguments. The input is what the program reads as answers; left empty, the first question
  // meets the end of the input.
  ProgramRun tavo(std::vector<std::string> args, std::string input = {}) const {
    args.insert(args.begin(), {"-C", dir.path().string()});
    auto call = tavo::test::tavoCall(std::move(args));
    // This assignment replaces the whole environment, so the two settings below must come after
    // it.
    call.env = tavo::test::isolatedEnvironment(dir.path());
    call.env["TAVO_AUDIO"] = "none";
    // TryGoesOnPastAFailure relies on this: a --send without --simulate has to fail the same way
    // on a machine that has an interface plugged in.
    call.env["TAVO_INTERFACE"] = "none";
    call.input = std::move(input);
    return tavo::test::runProgram(call);
  }

  // The lines of text that start with prefix.
  static std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find('\n', at);
      // For a last line without a newline, end is npos and the length is huge; substr cuts it at
      // the end of the text, so that line is kept.
      const std::string line = text.substr(at, end - at);
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
      // Without this break, npos + 1 would wrap to 0 and the loop would start over for ever.
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return lines;
  }

  ::fixture::TempDir dir;
};

TEST_F(CodeSetCommands, CodesInOrderByNumberOrName) {
  // The columns are code set, category, number of models and first model. Brand 1 with its linked
  // brand 3 gives 200 three models (KV-11, KV-13, KV-15), 300 three (KV-10, KV-12, KV-14) and 50
  // one. The larger count goes first and the lower code set breaks a tie, so 200 leads although
  // KV-10 is the earlier record. The category shown is the first model's: 300 has 0 from KV-10,
  // though KV-14 has 1.
  const std::string all = "200\t1\t3\tKV-11\n300\t0\t3\tKV-10\n50\t2\t1\tKV-16\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // A category filters the models before they are counted: under category 1, code set 300 keeps
  // KV-14 alone and its row changes with it. For AIWA both counts are 1, so 50 precedes 4000
  // although A1 is stored first. Category 9 is acceptable but finds nothing (1), while 256 is
  // refused (2); likewise SONX is an unknown name (1), but 6 is a number past the five brands (2).
  const Case cases[] = {
      {{"codes", "1"}, 0, all},
      {{"codes", "sony"}, 0, all},
      {{"codes", " Sony "}, 0, all},
      {{"codes", "sony video"}, 0, "300\t0\t1\tKV-12\n"},  // no link back
      {{"codes", "SONY", "--category=1"}, 0, "200\t1\t3\tKV-11\n300\t1\t1\tKV-14\n"},
      {{"codes", "SONY", "--category", "0"}, 0, "300\t0\t2\tKV-10\n"},
      {{"codes", "SONY", "--category=9"}, 1, ""},
      {{"codes", "AIWA"}, 0, "50\t3\t1\tA2\n4000\t3\t1\tA1\n"},
      {{"codes", "GRUNDIG"}, 1, ""},  // its one model has no code set
      {{"codes", "0"}, 2, ""},
      {{"codes", ""}, 2, ""},
      {{"codes", "6"}, 2, ""},
      {{"codes", "SONX"}, 1, ""},
      {{"codes", "SONY", "--category=256"}, 2, ""},
      {{"codes"}, 2, ""},
      {{"codes", "SONY", "AIWA"}, 2, ""},
  };
  for (const auto& c : cases) {
    const ProgramRun run = tavo(c.args);
    EXPECT_EQ(run.exitCode, c.status) << c.args.back() << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args.back();
    // A failure has to explain itself on standard error under the program's name.
    if (c.status != 0) {
      EXPECT_EQ(run.err.rfind("tavo: ", 0), 0u) << c.args.back() << ": " << run.err;
    }
  }
  EXPECT_EQ(tavo({"codes", "GRUNDIG"}).err, "tavo: no model of brand GRUNDIG has a code set\n");
  EXPECT_NE(tavo({"codes", "0"}).err.find("every brand"), std::string::npos);
  // A name no brand has: the close ones, one a line after the message.
  EXPECT_EQ(tavo({"codes", "SONX"}).err, "tavo: no brand is named \"SONX\"; the closest are:\n1\tSONY\n");
}

TEST_F(CodeSetCommands, ModelsTakeABrandName) {
  // Comparing with the numbered form leaves the ranking to the search tests; here it matters just
  // that the name leads to the same brand.
  EXPECT_EQ(tavo({"models", "sony", "kv1"}).out, tavo({"models", "1", "kv1"}).out);
  EXPECT_NE(tavo({"models", "sony", "kv1"}).out.find("KV-12"), std::string::npos) << "the linked brand";
  // The columns are record, score and name: A1 is the tenth model and matches exactly, hence score
  // 0.
  EXPECT_EQ(tavo({"models", "", "A1"}).out, "10\t0\tA1\n") << "an empty name is every brand";
  EXPECT_EQ(tavo({"models", "SONX", "KV"}).exitCode, 1);
}

TEST_F(CodeSetCommands, TryNextThenYesSendsTwoImages) {
  const ProgramRun run = tavo({"try", "sony", "--send", "--simulate"}, "n\ny\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // A try line holds the position, the number of code sets, then the four columns of tavo codes.
  // The answer n moves from 200 to 300, and y stops there, so 50 gets no line.
  EXPECT_EQ(linesStarting(run.out, "try\t"),
            (std::vector<std::string>{"try\t1\t3\t200\t1\t3\tKV-11", "try\t2\t3\t300\t0\t3\tKV-10"}));
  EXPECT_EQ(linesStarting(run.out, "status\t").size(), 2u) << "two images sent";
  // The same count as for all status lines, so neither image came back with a status that starts
  // otherwise.
  EXPECT_EQ(linesStarting(run.out, "status\t1").size(), 2u) << run.out;
  EXPECT_EQ(linesStarting(run.out, "worked\t"), std::vector<std::string>{"worked\t300"});
  EXPECT_NE(run.err.find("Code set 2 of 3: 300"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Does the appliance answer? [y]es, [n]ext, [q]uit"), std::string::npos);
}

TEST_F(CodeSetCommands, TryToTheEndQuitAndStart) {
  // The answers n, no and N all mean next. They use up the three code sets, so the search ends
  // without a worked line and with exit code 1.
  const ProgramRun none = tavo({"try", "1", "--play"}, "n\nno\nN\n");
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(linesStarting(none.out, "try\t").size(), 3u);
  EXPECT_TRUE(linesStarting(none.out, "worked").empty());
  EXPECT_NE(none.err.find("none of the code sets"), std::string::npos) << none.err;

  const ProgramRun quit = tavo({"try", "1", "--play"}, "maybe\nq\n");
  EXPECT_EQ(quit.exitCode, 1);
  // The answer "maybe" must neither advance nor try the code set again; either could add a second
  // try line.
  EXPECT_EQ(linesStarting(quit.out, "try\t").size(), 1u) << "an unknown answer is asked again";

  const ProgramRun ended = tavo({"try", "1", "--play"}, "");
  EXPECT_EQ(ended.exitCode, 1) << "the end of the input quits";

  const ProgramRun third = tavo({"try", "1", "--play", "--start=3"}, "y\n");
  EXPECT_EQ(third.exitCode, 0);
  // Position 3 in the order 200, 300, 50 is code set 50, so --start counts places in the list and
  // not code set numbers.
  EXPECT_EQ(linesStarting(third.out, "worked\t"), std::vector<std::string>{"worked\t50"});

  const ProgramRun category = tavo({"try", "SONY", "--play", "--category=0"}, "y\n");
  // The total shrinks with the filter: category 0 leaves one code set, 300, with two models, KV-10
  // and the linked brand's KV-12.
  EXPECT_EQ(linesStarting(category.out, "try\t"), std::vector<std::string>{"try\t1\t1\t300\t0\t2\tKV-10"});
}

// A category name of the data files that holds an escape sequence (one that
// would set the terminal's title) reaches standard error escaped.
TEST_F(CodeSetCommands, TryEscapesTheDataFilesText) {
  // The hostile name is the second line because categories count from 0 and code set 200, tried
  // first, has category 1. The unnamed stream closes at the end of this statement, so the file is
  // complete before the program reads it.
  std::ofstream(dir.path() / "zelr2.dat", std::ios::binary) << "TV\r\nVCR\x1b]0;owned\x07\r\n";
  const ProgramRun run = tavo({"try", "sony", "--play"}, "q\n");
  // Just the two control characters turn into octal escapes; the printable text between them stays
  // as it is.
  EXPECT_NE(run.err.find("Code set 1 of 3: 200 (VCR\\033]0;owned\\007)"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.err.find('\x07'), std::string::npos);
}

TEST_F(CodeSetCommands, TryGoesOnPastAFailure) {
  // 4000 cannot be built: skipped with the reason, the search goes on.
  const ProgramRun skipped = tavo({"try", "AIWA", "--play"}, "n\n");
  // AIWA's order is 50, then 4000. The single n answers for 50; 4000 asks nothing and ends the
  // list, so nothing worked. It still gets its try line, which makes two.
  EXPECT_EQ(skipped.exitCode, 1);
  EXPECT_EQ(linesStarting(skipped.out, "try\t").size(), 2u);
  EXPECT_NE(skipped.err.find("Code set 4000 skipped"), std::string::npos) << skipped.err;

  // No interface: the failure says why and offers to retry or go on; a quit
  // after it gives tavo send's exit code, at the question or at the input's end.
  const ProgramRun unplugged = tavo({"try", "SONY", "--send"}, "r\nn\nq\n");
  // The answers retry 200, go on to 300 and quit there. The retry prints no further try line, so
  // two are expected for three attempts.
  EXPECT_EQ(unplugged.exitCode, 3);
  EXPECT_EQ(linesStarting(unplugged.out, "try\t").size(), 2u);
  EXPECT_NE(unplugged.err.find("no USB infrared interface found"), std::string::npos) << unplugged.err;
  EXPECT_NE(unplugged.err.find("[r]etry, [n]ext, [q]uit"), std::string::npos);
  // Compare the input that ends in TryToTheEndQuitAndStart, which gives 1: there the code set had
  // played, here the last attempt failed.
  EXPECT_EQ(tavo({"try", "SONY", "--send"}, "").exitCode, 3);
}

TEST_F(CodeSetCommands, TryArguments) {
  // The type is written out because nested braces alone give the loop nothing to deduce. Position
  // 4 is refused as well as 0, since SONY has three code sets.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"try", "SONY"},
           {"try", "SONY", "--send", "--play"},
           {"try", "SONY", "--play", "--simulate"},
           {"try", "SONY", "--play", "--start=4"},
           {"try", "SONY", "--play", "--start=0"},
           {"try", "0", "--play"},
           {"try", "--play"},
       }) {
    const ProgramRun run = tavo(args, "y\n");
    EXPECT_EQ(run.exitCode, 2) << args.back() << ": " << run.err;
    // The y was waiting as an answer, so empty output shows that the refusal came before the first
    // code set was tried.
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(CodeSetCommands, ARepeatedOptionIsRefused) {
  const std::string out = (dir.path() / "image.bin").string();
  // Equal values are refused like different ones, in both spellings, --category 0 and
  // --category=0.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"codes", "SONY", "--category", "0", "--category", "1"},
           {"try", "SONY", "--play", "--category=0", "--category=0"},
           {"try", "SONY", "--play", "--start", "1", "--start", "2"},
           {"try", "SONY", "--play", "--timer", "5", "--timer", "6"},
           {"program", "SONY", "KV-16", "--play", "--timer", "5", "--timer", "5"},
           {"program", "SONY", "KV-16", "-o", out, "-o", out},
       }) {
    const ProgramRun run = tavo(args, "y\n");
    EXPECT_EQ(run.exitCode, 2) << args[0] << " " << args.back() << ": " << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("given twice"), std::string::npos) << run.err;
  }
  // The -o case must be refused before anything is written.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(CodeSetCommands, ProgramAModelByName) {
  const ProgramRun sent = tavo({"program", "sony", "kv 16", "--send", "--simulate"});
  EXPECT_EQ(sent.exitCode, 0) << sent.err;
  // The output names the record, the stored name and its code set: "kv 16" finds KV-16 because
  // case and separators do not count.
  EXPECT_EQ(sent.out, "model\t7\tKV-16\t50\nstatus\t1\n");

  // -o writes the same image tavo image builds.
  const auto image = dir.path() / "image.bin";
  EXPECT_EQ(tavo({"program", "2", "A2", "-o", image.string()}).exitCode, 0);
  const auto direct = dir.path() / "direct.bin";
  EXPECT_EQ(tavo({"image", "50", "-o", direct.string()}).exitCode, 0);
  EXPECT_EQ(tavo::test::slurp(image), tavo::test::slurp(direct));
  // Two empty files would also compare equal, so the size is checked too.
  EXPECT_EQ(tavo::test::slurp(image).size(), 448u);

  const ProgramRun ambiguous = tavo({"program", "SONY", "KV17", "--play"});
  EXPECT_EQ(ambiguous.exitCode, 1);
  // KV 17 belongs to SONY and KV17 to its linked brand. Without separators they are the same name,
  // and the exact spelling of the query does not settle the choice.
  EXPECT_EQ(ambiguous.err, "tavo: 2 models are named \"KV17\":\n8\tKV 17\n9\tKV17\n");

  const ProgramRun unknown = tavo({"program", "SONY", "KV-1", "--play"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_EQ(unknown.err.rfind("tavo: no model is named \"KV-1\"; the closest are:\n", 0), 0u) << unknown.err;
  EXPECT_NE(unknown.err.find("1\tKV-10\n"), std::string::npos);

  const ProgramRun codeFile = tavo({"program", "AIWA", "A1", "--play"});
  EXPECT_EQ(codeFile.exitCode, 1);
  EXPECT_EQ(codeFile.err,
            "tavo: the code set of model A1 is 4000, which stands for a code file, and the database names "
            "none; tavo image --file FILE builds the image of a code file\n");

  const ProgramRun noCodeSet = tavo({"program", "GRUNDIG", "G1", "--play"});
  EXPECT_EQ(noCodeSet.exitCode, 1);
  EXPECT_NE(noCodeSet.err.find("has no code set"), std::string::npos);

  EXPECT_EQ(tavo({"program", "SONX", "KV-16", "--play"}).exitCode, 1);
  // Exactly one destination is needed: none is refused here, and two on the next line.
  EXPECT_EQ(tavo({"program", "SONY", "KV-16"}).exitCode, 2);
  EXPECT_EQ(tavo({"program", "SONY", "KV-16", "--play", "-o", "x"}).exitCode, 2);
}

TEST_F(CodeSetCommands, HelpAndBrandList) {
  for (const char* command : {"codes", "try", "program", "models"}) {
    const ProgramRun run = tavo({command, "--help"});
    EXPECT_EQ(run.exitCode, 0) << command;
    // The space after the command keeps a longer command name from passing.
    EXPECT_EQ(run.out.rfind(std::string("Usage: tavo [-C DIR] ") + command + " ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("BRAND"), std::string::npos) << command;
  }
  EXPECT_EQ(tavo({"brand", "--list"}).out, "1\tSONY\n2\tAIWA\n3\tSONY VIDEO\n4\tSANYO\n5\tGRUNDIG\n");
}

}  // namespace
