// A written file is the old one or the whole new one, never a fragment, and no
// temporary file stays behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/atomic_file.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using tavo::test::namesIn;
using tavo::test::slurp;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(target()) << "old contents"; }
  std::filesystem::path target() const { return dir.path() / "image.bin"; }
  tavo::test::TempDir dir;
};

TEST_F(AtomicFile, ReplacesTheTargetWhole) {
  const std::string text(100000, 'n');
  ASSERT_TRUE(tavo::writeFileAtomically(target(), text));
  EXPECT_EQ(slurp(target()), text);
  EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

TEST_F(AtomicFile, KeepsTheModeOfTheTarget) {
  ASSERT_EQ(::chmod(target().c_str(), 0640), 0);
  ASSERT_TRUE(tavo::writeFileAtomically(target(), std::string("new")));
  struct stat st {};
  ASSERT_EQ(::stat(target().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AtomicFile, AFullDiskLeavesTheOldTargetAndNoTemporary) {
  // The child may write files of 4096 bytes at most: the 64 KiB do not fit.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto written = tavo::writeFileAtomically(target(), std::string(65536, 'n'));
    const bool namesTheCause = written.reason().find("File too large") != std::string::npos;
    ::_exit(!written && namesTheCause ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must fail and say why";
  EXPECT_EQ(slurp(target()), "old contents");
  EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

TEST_F(AtomicFile, RefusesWhatCannotBeWritten) {
  const struct {
    const char* name;
    std::filesystem::path target;
  } cases[] = {
      {"no name", ""},
      {"a folder that is not there", dir.path() / "none" / "x.bin"},
      {"a folder as the target", dir.path()},
  };
  for (const auto& c : cases) {
    const auto written = tavo::writeFileAtomically(c.target, std::string("new"));
    EXPECT_FALSE(written) << c.name;
    EXPECT_FALSE(written.reason().empty()) << c.name;
  }
  EXPECT_EQ(slurp(target()), "old contents");
  EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

}  // namespace
