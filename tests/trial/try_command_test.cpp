// tavo try run in this process, so that its answers arrive when it asks for
// them: a database replaced between two code sets, an answer line too long to
// be kept.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "tests/support/code_db.h"
#include "tests/support/search_db.h"

namespace {

// Standard input that gives one line at a time, each only when it is read;
// before line n is given, beforeLine(n) runs.
class AnswersOnDemand : public std::streambuf {
 public:
  AnswersOnDemand(std::vector<std::string> lines, std::function<void(std::size_t)> beforeLine)
      : lines_(std::move(lines)), beforeLine_(std::move(beforeLine)) {}

 protected:
  int_type underflow() override {
    if (next_ >= lines_.size()) return traits_type::eof();
    beforeLine_(next_);
    current_ = lines_[next_++] + "\n";
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_[0]);
  }

 private:
  std::vector<std::string> lines_;
  std::function<void(std::size_t)> beforeLine_;
  std::size_t next_ = 0;
  std::string current_;
};

// A line of `length` letters y (never held whole), then the lines of rest.
class HugeLineThen : public std::streambuf {
 public:
  HugeLineThen(std::size_t length, std::string rest) : left_(length), rest_(std::move(rest)) {}
  bool allGiven() const { return left_ == 0 && restGiven_; }

 protected:
  int_type underflow() override {
    if (left_ > 0) {
      const std::size_t n = std::min(left_, chunk_.size());
      left_ -= n;
      setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
    } else if (!restGiven_) {
      restGiven_ = true;
      rest_ = "\n" + rest_;
      setg(rest_.data(), rest_.data(), rest_.data() + rest_.size());
    } else {
      return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string chunk_ = std::string(64 * 1024, 'y');
  std::size_t left_;
  std::string rest_;
  bool restGiven_ = false;
};

class TryCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // SONY (brand 1) has code sets 200 (three models) and 300 (two).
    ::fixture::writeDatabase(
        dir.path(), {{"SONY", 0}},
        {{"KV-10", 1, 0, 10},
         {"KV-11", 1, 0, 11},
         {"KV-12", 1, 0, 12},
         {"KV-13", 1, 0, 13},
         {"KV-14", 1, 0, 14}},
        {{10, 0, 0, 300}, {11, 0, 1, 200}, {12, 0, 1, 200}, {13, 0, 0, 300}, {14, 0, 1, 200}});
    codes.addCodeSet(200, tavo::fixture::keysUsing({{1, 200, 0x11, 0, 0, 0}}));
    codes.addCodeSet(300, tavo::fixture::keysUsing({{1, 44, 0x11, 0, 0, 0}}));
    codes.write(dir.path());
  }

  int tryWith(std::streambuf& answers) {
    std::istream in(&answers);
    const tavo::cli::Invocation inv{dir.path(), {"SONY", "--play"}, &out, &err, {}, false, &in, false};
    return tavo::cli::cmdTry(inv);
  }

  ::fixture::TempDir dir;
  tavo::fixture::Database codes = tavo::fixture::standardTables();
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(TryCommand, StopsWhenTheDatabaseIsReplacedBetweenTwoCodeSets) {
  AnswersOnDemand answers({"n", "y"}, [this](std::size_t line) {
    if (line != 0) return;
    // While the first code set is tried, another database takes the folder's place.
    tavo::fixture::Database other = tavo::fixture::standardTables();
    other.addCodeSet(300, tavo::fixture::keysUsing({{1, 45, 0x11, 0, 0, 0}}));
    other.write(dir.path());
  });
  EXPECT_EQ(tryWith(answers), tavo::cli::exitFailed);
  EXPECT_EQ(out.str(), "try\t1\t2\t200\t1\t3\tKV-11\n") << "the second code set is not tried";
  EXPECT_NE(err.str().find("was replaced while the code sets were tried"), std::string::npos) << err.str();
}

TEST_F(TryCommand, TheSameDatabaseGoesOn) {
  AnswersOnDemand answers({"n", "y"}, [](std::size_t) {});
  EXPECT_EQ(tryWith(answers), tavo::cli::exitOk) << err.str();
  EXPECT_NE(out.str().find("worked\t300\n"), std::string::npos) << out.str();
}

TEST_F(TryCommand, AHugeAnswerLineIsNotUnderstoodNorKept) {
  // 200 MB of "yyy...": not a yes; the question comes again and q quits.
  HugeLineThen answers(200u << 20, "q\n");
  EXPECT_EQ(tryWith(answers), tavo::cli::exitFailed);
  EXPECT_TRUE(out.str().find("worked") == std::string::npos);
  EXPECT_NE(err.str().find("The answer is not understood."), std::string::npos);
  EXPECT_LT(err.str().size(), 4096u) << "the line is not echoed whole";
  EXPECT_TRUE(answers.allGiven()) << "the whole line was read past";
}

}  // namespace
