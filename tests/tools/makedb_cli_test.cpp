// tavo-makedb on the command line: usage errors, a folder it cannot write, and
// a run that writes what the library generates and prints its plan.
#include "gen_support.h"

#include "tools/makedb/makedb.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Help that was asked for is a success: exit code 0, with the text on standard output and not on
// the error stream.
TEST(MakedbCommand, HelpExplainsTheOptions) {
  const gentest::ScratchDir scratch;
  const auto r = gentest::runMakedb({"--help"}, scratch);
  EXPECT_EQ(r.exitCode, 0);
  for (const char* word : {"--seed", "--brands", "--models", "--codesets", "--sample", "OUTDIR"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST(MakedbCommand, UsageErrorsExitWithTwoAndWriteNothing) {
  const gentest::ScratchDir scratch;
  // Only the path is made here, not the folder, so its existence after a run shows that the
  // command wrote something.
  const auto out = (scratch.path() / "db").string();
  // Besides values beyond the limits, the list has no arguments at all, text and a negative number
  // as seed, a number too large for 64 bits, an option without its value, an unknown option and
  // two output folders.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--brands", "0", out},
      {"--brands", "32768", out},
      {"--models", "1000001", out},
      {"--codesets", "4096", out},
      {"--codesets", "0", out},
      {"--seed", "abc", out},
      {"--seed", "-1", out},
      {"--models", "99999999999999999999", out},
      {"--brands"},
      {"--frobnicate", out},
      {out, out + "2"},
  };
  for (const auto& args : cases) {
    const auto r = gentest::runMakedb(args, scratch);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_NE(r.err.find("tavo-makedb:"), std::string::npos) << shown;
    // All cases share this path, so once one run creates it, the later cases fail here too; look
    // at the first failure.
    EXPECT_FALSE(std::filesystem::exists(out)) << shown;
  }
}

TEST(MakedbCommand, AFolderItCannotWriteFailsWithAMessage) {
  const gentest::ScratchDir scratch;
  // A plain file as the parent makes creating the folder fail for any user, including root, which
  // would ignore missing write permission.
  const auto blocker = scratch.path() / "plain-file";
  std::ofstream(blocker) << "not a folder";
  const auto r = gentest::runMakedb({(blocker / "db").string()}, scratch);
  // Exit code 1 keeps a failed write apart from the usage errors, which give 2.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot"), std::string::npos) << r.err;
}

TEST(MakedbCommand, WritesTheGeneratedFilesAndPrintsThePlan) {
  const gentest::ScratchDir scratch;
  const auto out = scratch.path() / "db";
  const auto r = gentest::runMakedb(
      {"--seed", "77", "--brands", "9", "--models", "120", "--codesets", "30", "--plan", out.string()},
      scratch);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The same four values go straight to the library, which works because equal options give equal
  // bytes.
  const auto db = tavo::gen::generateDatabase({77, 9, 120, 30});
  for (const auto& f : db.files) {
    // f.name may include a subfolder, as it does for code files, so this also checks that the
    // command created it.
    std::ifstream in(out / f.name, std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
    EXPECT_TRUE(written == f.bytes) << f.name;
  }
  // One line per code set, code file and key, in that order.
  std::string expected;
  for (const auto& s : db.plan.codeSets)
    expected +=
        "codeset\t" + std::to_string(s.codeNumber) + "\t" + std::string(tavo::gen::faultName(s.fault)) + "\n";
  for (const auto& f : db.plan.codeFiles)
    expected += "codefile\t" + f.name + "\t" + std::string(tavo::gen::faultName(f.fault)) + "\n";
  for (const auto& k : db.plan.keys)
    expected += "key\t" + std::to_string(k.key) + "\t" + std::to_string(k.codeNumber) + "\n";
  // The whole output is compared, so any extra line on standard output with --plan breaks this
  // test.
  EXPECT_EQ(r.out, expected);
}

}  // namespace
