// A written file is the old one or the whole new one, never a fragment, and no
// temporary file stays behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using tavo::test::namesIn;
using tavo::test::slurp;

// Every test starts with a folder in which image.bin is the one file, so a count of one name at
// the end means that no temporary file stayed.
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
  // 0640 differs from the 0644 that a new file gets under the common umask 022 and from the 0600
  // of mkstemp, so a mode that is not carried over shows.
  ASSERT_EQ(::chmod(target().c_str(), 0640), 0);
  ASSERT_TRUE(tavo::writeFileAtomically(target(), std::string("new")));
  struct stat st {};
  ASSERT_EQ(::stat(target().c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions with the three special bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AtomicFile, AFullDiskLeavesTheOldTargetAndNoTemporary) {
  // The child may write files of 4096 bytes at most: the 64 KiB do not fit.
  const pid_t pid = ::fork();
  // The limit is set in a child because it would bind the rest of the test program too. With
  // SIGXFSZ ignored, a write past the limit fails with an error instead of ending the process. The
  // result travels back as the exit status, as a failed expectation in the child would not reach
  // the parent. _exit runs no destructors, so the child's copy of the fixture leaves the folder
  // alone.
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto written = tavo::writeFileAtomically(target(), std::string(65536, 'n'));
    // The system's text for EFBIG, the error of a write past the limit.
    const bool namesTheCause = written.reason().find("File too large") != std::string::npos;
    ::_exit(!written && namesTheCause ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The exit status has a meaning only if the child ended by itself and not by a signal.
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
  // Also shows that the missing folder "none" was not created on the way.
  EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

// What each kind of -o target gives: the file that ends up with the bytes, and
// what stays as it was.
TEST_F(AtomicFile, EachKindOfTargetGetsWhatItShould) {
  const auto& d = dir.path();
  std::ofstream(d / "real.bin") << "old";
  // A relative link is resolved from the folder that holds it, so both links point into the test
  // folder whatever the current one is.
  std::filesystem::create_symlink("real.bin", d / "link.bin");
  std::filesystem::create_symlink("made.bin", d / "dangling.bin");
  std::ofstream(d / "locked.bin") << "old";
  ::chmod((d / "locked.bin").c_str(), 0444);
  // Root is not held back by mode 0444, so the read-only case expects a write for root and a
  // refusal for everyone else.
  const bool root = ::geteuid() == 0;
  // Linux file systems commonly allow 255 bytes in a name, so a temporary name that adds more than
  // five bytes to this one could not be created.
  const std::string longName(250, 'l');
  struct Case {
    const char* what;
    std::filesystem::path target;
    bool written;
    std::filesystem::path holdsTheBytes;  // a regular file to read back; empty for none
    // Looked at only when the write is expected to fail; for root the text "read-only" goes
    // unused.
    const char* reasonHas;
  };
  const Case cases[] = {
      {"a regular file", d / "real.bin", true, d / "real.bin", ""},
      {"a symlink replaces its target", d / "link.bin", true, d / "real.bin", ""},
      {"a dangling symlink creates its target", d / "dangling.bin", true, d / "made.bin", ""},
      {"a read-only file", d / "locked.bin", root, root ? d / "locked.bin" : "", "read-only"},
      {"a name of 250 bytes", d / longName, true, d / longName, ""},
      {"a folder", d, false, "", "it is a folder"},
      {"the current folder", ".", false, "", "it is a folder"},
  };
  for (const auto& c : cases) {
    const auto result = tavo::writeFileAtomically(c.target, std::string("new"));
    EXPECT_EQ(result.ok(), c.written) << c.what << ": " << result.reason();
    if (!c.written) {
      EXPECT_NE(result.reason().find(c.reasonHas), std::string::npos) << c.what;
    }
    if (!c.holdsTheBytes.empty()) {
      EXPECT_EQ(slurp(c.holdsTheBytes), "new") << c.what;
    }
  }
  // Renaming over a link would leave a regular file under its name, so the links themselves are
  // checked as well as the bytes behind them.
  EXPECT_TRUE(std::filesystem::is_symlink(d / "link.bin"));
  EXPECT_TRUE(std::filesystem::is_symlink(d / "dangling.bin"));
  if (!root) {
    EXPECT_EQ(slurp(d / "locked.bin"), "old");
  }
  // None of the files made above starts with a dot, so such a name can only come from the write.
  for (const auto& name : namesIn(d)) EXPECT_NE(name[0], '.') << "a temporary file stayed: " << name;
}

// A FIFO (as a device or /dev/stdout) is written into, never renamed over.
TEST_F(AtomicFile, WritesIntoAFifoWithoutReplacingIt) {
  const auto fifo = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing waits until someone opens it for reading, so the reader needs a
  // thread of its own, started before the write.
  auto reader = std::async(std::launch::async, [&] { return slurp(fifo); });
  ASSERT_TRUE(tavo::writeFileAtomically(fifo, std::string("through the pipe")));
  ASSERT_EQ(reader.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(reader.get(), "through the pipe");
  struct stat st {};
  // lstat looks at the name itself, so a symlink put in its place would not pass either.
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A character device made here (root only: mknod), standing for /dev/null.
TEST_F(AtomicFile, WritesIntoADeviceWithoutReplacingIt) {
  const auto node = dir.path() / "null";
  if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "cannot make a device node here (needs root): " << std::strerror(errno);
  // A null device drops what it is given, so there are no bytes to read back and the type of the
  // node is what counts.
  ASSERT_TRUE(tavo::writeFileAtomically(node, std::string(448, 'x')));
  struct stat st {};
  ASSERT_EQ(::lstat(node.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced by a file";
}

TEST_F(AtomicFile, EveryHardLinkSeesTheNewBytes) {
  const auto other = dir.path() / "other-name.bin";
  ASSERT_EQ(::link(target().c_str(), other.c_str()), 0);
  ASSERT_TRUE(tavo::writeFileAtomically(target(), std::string("new")));
  // A rename would give only one name the new file and leave the other on the old bytes; the write
  // must reach the file that both names share.
  EXPECT_EQ(slurp(other), "new");
  EXPECT_EQ(namesIn(dir.path()).size(), 2u);
}

TEST_F(AtomicFile, RootKeepsTheOwnerAndTheSpecialBits) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  // chown comes first because it may clear the set-group-ID bit that the chmod below sets. The two
  // numbers differ so that a mix-up of user and group shows.
  ASSERT_EQ(::chown(target().c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(target().c_str(), 02755), 0);
  ASSERT_TRUE(tavo::writeFileAtomically(target(), std::string("new")));
  struct stat st {};
  ASSERT_EQ(::stat(target().c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 07777, 02755u);
}

// A signal that ends the program while the temporary file is complete removes it.
TEST_F(AtomicFile, ASignalRemovesTheTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // The signal is meant to end the process that writes, so each one gets a child of its own.
    const pid_t pid = ::fork();
    if (pid == 0) {
      const std::vector<std::uint8_t> bytes(5000, 1);
      (void)tavo::writeFileAtomically(target(), bytes,
                                      [&](const std::filesystem::path&) { ::raise(signal); });
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The child must die of the very signal it got: a handler that cleans up and then carries on
    // would reach _exit(0) and fail here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
    EXPECT_EQ(slurp(target()), "old contents");
    EXPECT_EQ(namesIn(dir.path()).size(), 1u) << "signal " << signal;
  }
}

}  // namespace
