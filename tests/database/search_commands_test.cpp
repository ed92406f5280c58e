// tavo brand, models and model, run as a program on a small database.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/search_db.h"

namespace {

// The status stays -1 when the program did not exit by itself, for instance when a signal ended
// it, so it cannot be mistaken for one of the expected codes 0, 1 and 2.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Wraps an argument for the shell. Inside single quotes only the quote itself is special, so it
// closes the string, adds an escaped quote and reopens: it's becomes 'it'\''s'. An empty argument
// becomes '' and still reaches the program as an argument.
std::string quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SearchCommands : public ::testing::Test {
 protected:
  // Runs before each test, and is called again by a test that needs the files restored;
  // create_directory accepts a folder that already exists. The records are built for the searches:
  // SONY links to brand 3, key 258 has two code sets, and the only code set for key 300 holds the
  // invalid number 4096.
  void SetUp() override {
    std::filesystem::create_directory(db());
    fixture::writeDatabase(
        db(), {{"SONY", 3}, {"SANYO", 0}, {"SONY VIDEO", 0}, {"PHILIPS", 0}, {"DUP", 0}, {"DUP", 4}},
        {
            {"KV-2100", 1, 2, 258, 128 + 33},  // 1
            {"KV2101", 3, 1, 300, 0},          // 2: the linked brand of SONY
            {"TX 100", 2, 0, 0, 0},            // 3
            {"KV2100X", 1, 0, 5, 0},           // 4
            {"KV2100", 1, 0, 5, 0, true},      // 5: empty record
            {"KV2100", 0, 3, 6, 0},            // 6: brand 0
        },
        {{258, 0, 3, 12}, {258, 1, 2, 34}, {300, 0, 1, 4096}});
  }

  std::filesystem::path db() const { return dir.path() / "db"; }

  // Output goes to files beside the database folder, not in it, and input comes from /dev/null so
  // that the program cannot wait for the terminal.
  Result tavo(const std::vector<std::string>& args) const {
    std::string command = quoted(std::string(TAVO_BIN_DIR) + "/tavo") + " -C " + quoted(db().string());
    for (const auto& a : args) command += " " + quoted(a);
    const auto out = dir.path() / "out";
    const auto err = dir.path() / "err";
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
    Result run;
    const int raw = std::system(command.c_str());
    // system returns a wait status, not an exit code, so it has to be unpacked first.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
  }

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };

  // Status 0 means a result, 1 a search with no match and 2 an error told in one line. The error
  // stream must be empty otherwise, except that a brand search without a match explains itself.
  // Every case needs at least one argument, as args[0] is read.
  void check(const std::vector<Case>& cases) const {
    for (const auto& c : cases) {
      std::string what;
      for (const auto& a : c.args) what += "[" + a + "]";
      const Result run = tavo(c.args);
      EXPECT_EQ(run.status, c.status) << what << ": " << run.err;
      EXPECT_EQ(run.out, c.out) << what;
      if (c.status == 2) {
        EXPECT_EQ(run.err.rfind("tavo: ", 0), 0u) << what << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": one line";
      } else if (c.status == 1 && c.args[0] == "brand") {
        // A brand search that offers nothing says so.
        EXPECT_EQ(run.err.rfind("tavo: no brand is close enough", 0), 0u) << what << ": " << run.err;
      } else {
        EXPECT_EQ(run.err, "") << what;
      }
    }
  }

  fixture::TempDir dir;
};

// An exact match, after trimming and ignoring case, prints number, name and linked brand; of two
// equal names the later wins, hence DUP as 6. Otherwise candidates come with their distance first.
// A blank name gives brand 0. In UTF-8 the accented letter is two bytes; counted as two
// characters, it would put SONY at distance 2, not 1.
TEST_F(SearchCommands, Brand) {
  check({
      {{"brand", " sony "}, 0, "brand\t1\tSONY\t3\n"},
      {{"brand", "dup"}, 0, "brand\t6\tDUP\t4\n"},
      {{"brand", ""}, 0, "brand\t0\t\t0\n"},
      {{"brand", "   "}, 0, "brand\t0\t\t0\n"},
      {{"brand", "SONX"}, 0, "candidate\t1\t1\tSONY\n"},
      {{"brand", "SONY VIDEX"}, 0, "candidate\t1\t3\tSONY VIDEO\n"},
      {{"brand", "s\u00F3nyx"},
       0,
       "candidate\t2\t1\tSONY\ncandidate\t2\t2\tSANYO\n"},  // an accent is one character
      {{"brand", "s\u00F3ny"}, 0, "candidate\t1\t1\tSONY\n"},
      {{"brand", "Q"}, 1, ""},
      {{"brand"}, 2, ""},
      {{"brand", "A", "B"}, 2, ""},
  });
}

// Each line is record, score and name. Brand 1 also takes in its linked brand 3, hence KV2101,
// while brand 0 searches all brands and so adds record 6. Record 5 is marked empty and stays out.
// A name of one character is refused, even if it takes two bytes or has spaces around it.
TEST_F(SearchCommands, Models) {
  check({
      {{"models", "1", "kv2100"}, 0, "1\t0\tKV-2100\n4\t1\tKV2100X\n2\t2\tKV2101\n"},
      {{"models", "0", "KV 2100"}, 0, "1\t0\tKV-2100\n6\t0\tKV2100\n4\t1\tKV2100X\n2\t2\tKV2101\n"},
      {{"models", "2", "KV2100"}, 0, "6\t0\tKV2100\n"},  // no linked brand: brand 0 records count
      {{"models", "4", "ZZ"}, 1, ""},
      {{"models", "1", "  k  "}, 2, ""},
      {{"models", "1", "\u00E9"}, 2, ""},
      {{"models", "7", "KV"}, 2, ""},
      {{"models", "Sony", "kv2100"}, 0, "1\t0\tKV-2100\n4\t1\tKV2100X\n2\t2\tKV2101\n"},
      {{"models", "1"}, 2, ""},
  });
}

// The columns are key, brand, label, category, suffix, code number and code category. Record 1
// gets 34 and 2 from the later code set of key 258. Record 2 gets zeros because 4096 is passed
// over, and record 6 has no brand name because its brand is 0.
TEST_F(SearchCommands, Model) {
  check({
      {{"model", "1"}, 0, "258\tSONY\t11\t2\ta\t34\t2\n"},
      {{"model", "2"}, 0, "300\tSONY VIDEO\t10\t1\t\t0\t0\n"},
      {{"model", "6"}, 0, "6\t\t10\t3\t\t0\t0\n"},
      {{"model", "7"}, 2, ""},
      {{"model", "0"}, 2, ""},
      {{"model"}, 2, ""},
  });
}

TEST_F(SearchCommands, HelpForEachCommand) {
  for (const char* command : {"brand", "models", "model"}) {
    const Result run = tavo({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.out.rfind(std::string("Usage: tavo [-C DIR] ") + command + " ", 0), 0u) << run.out;
  }
}

TEST_F(SearchCommands, MissingOrDamagedFileIsNamed) {
  struct FileCase {
    const char* file;
    std::vector<std::string> args;
  };
  // The message names the file's full path in the folder given with -C.
  const FileCase cases[] = {
      {"zelr3.dat", {"brand", "SONY"}},
      {"zelr1.dat", {"models", "0", "KV"}},
      {"zelr8.dat", {"model", "1"}},
  };
  for (const auto& c : cases) {
    // Brings back the file removed in the previous round, so that just one is missing at a time.
    SetUp();
    std::filesystem::remove(db() / c.file);
    const Result run = tavo(c.args);
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_EQ(run.err, "tavo: " + (db() / c.file).string() + " is missing\n");
    EXPECT_EQ(run.out, "");
  }
  // zelr8.dat is still missing from the last round, but the brand search reports only the empty
  // zelr3.dat.
  fixture::writeFile(db() / "zelr3.dat", {});
  const Result run = tavo({"brand", "SONY"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "tavo: " + (db() / "zelr3.dat").string() + " holds no record\n");
}

}  // namespace
