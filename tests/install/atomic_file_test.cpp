// A written file is the old one or the whole new one, never a fragment, and no
// temporary file stays behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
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

// Each signal that ends the program, at the commit point of a plain and of a
// hard-linked target: the old file stays whole, no temporary file is left,
// and the program ends by that signal.
TEST_F(AtomicFile, ASignalLeavesTheOldFileWholeAndNoTemporary) {
  for (const bool linked : {false, true}) {
    if (linked) {
      ASSERT_EQ(::link(target().c_str(), (dir.path() / "other-name.bin").c_str()), 0);
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM}) {
      SCOPED_TRACE(std::string(linked ? "hard-linked, " : "") + "signal " + std::to_string(signal));
      const auto names = namesIn(dir.path());
      const pid_t pid = ::fork();
      if (pid == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const std::vector<std::uint8_t> bytes(5000, 1);
        (void)tavo::writeFileAtomically(target(), bytes,
                                        [&](const std::filesystem::path&) { ::raise(signal); });
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
      EXPECT_EQ(slurp(target()), "old contents");
      EXPECT_EQ(namesIn(dir.path()), names);
    }
  }
}

// A program that catches the signal to stop on its own learns that the write
// did not happen.
TEST_F(AtomicFile, ASignalThatIsCaughtFailsTheWrite) {
  static volatile sig_atomic_t caught = 0;
  struct sigaction note {};
  note.sa_handler = [](int) { caught = 1; };
  struct sigaction former {};
  ASSERT_EQ(::sigaction(SIGTERM, &note, &former), 0);
  const auto written = tavo::writeFileAtomically(target(), std::vector<std::uint8_t>(100, 1),
                                                 [](const std::filesystem::path&) { ::raise(SIGTERM); });
  ::sigaction(SIGTERM, &former, nullptr);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.reason(), "stopped by a signal: " + target().string() + " is as it was");
  EXPECT_EQ(caught, 1);
  EXPECT_EQ(slurp(target()), "old contents");
  EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

// The replaced file keeps the user's extended attributes and its access list.
TEST_F(AtomicFile, KeepsExtendedAttributesAndTheAccessList) {
  const std::string note = "living room";
  if (::setxattr(target().c_str(), "user.note", note.data(), note.size(), 0) != 0)
    GTEST_SKIP() << "SKIP: no user attributes here: " << std::strerror(errno);
  // user::rw-, user 4321 r--, group::r--, mask::r--, other::---
  const std::uint32_t acl[] = {2,          0x00060001, 0xFFFFFFFF, 0x00040002, 4321,      0x00040004,
                               0xFFFFFFFF, 0x00040010, 0xFFFFFFFF, 0x00000020, 0xFFFFFFFF};
  const bool withAcl = ::setxattr(target().c_str(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;
  if (!withAcl) {
    EXPECT_EQ(errno, EOPNOTSUPP) << "the access list is refused: " << std::strerror(errno);
  }
  ASSERT_TRUE(tavo::writeFileAtomically(target(), std::string("new")));
  EXPECT_EQ(slurp(target()), "new");
  char value[64] = {};
  const ssize_t length = ::getxattr(target().c_str(), "user.note", value, sizeof value);
  EXPECT_EQ(std::string(value, length > 0 ? static_cast<std::size_t>(length) : 0), note);
  if (withAcl) {
    std::uint32_t kept[16] = {};
    EXPECT_EQ(::getxattr(target().c_str(), "system.posix_acl_access", kept, sizeof kept),
              static_cast<ssize_t>(sizeof acl));
    EXPECT_EQ(std::memcmp(kept, acl, sizeof acl), 0);
  }
}

// A hard-linked target on a nearly full file system: refused while its new
// bytes cannot be reserved, both links whole with the old bytes; rewritten in
// place, both links with the new ones, once there is room for them (and not
// for a second copy).
TEST(AtomicFileOnASmallDisk, AHardLinkedTargetIsRewrittenOnlyWhenItsRoomIsReserved) {
  if (::geteuid() != 0) GTEST_SKIP() << "SKIP: mounting a small tmpfs needs root";
  const tavo::test::TempDir mountPoint;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A mount namespace of the child's own: the tmpfs goes with it.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tavo-test", mountPoint.path().c_str(), "tmpfs", 0, "size=256k") != 0)
      ::_exit(77);
    const auto d = mountPoint.path();
    const std::string old(4096, 'o');
    std::ofstream(d / "sound.wav") << old;
    if (::link((d / "sound.wav").c_str(), (d / "other.wav").c_str()) != 0) ::_exit(2);
    // Fill the disk but for a few blocks.
    {
      std::ofstream filler(d / "filler", std::ios::binary);
      const std::string block(4096, 'f');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
      }
    }
    std::filesystem::resize_file(d / "filler", std::filesystem::file_size(d / "filler") - 4 * 4096);
    const std::vector<std::uint8_t> sound(40960, 's');
    const auto full = tavo::writeFileAtomically(d / "sound.wav", sound);
    if (full || full.reason().find("No space left") == std::string::npos) ::_exit(3);
    if (slurp(d / "sound.wav") != old || slurp(d / "other.wav") != old) ::_exit(4);
    if (namesIn(d) != std::set<std::string>{"filler", "other.wav", "sound.wav"}) ::_exit(5);
    // Room for the new bytes, but not for a copy of them beside the file as well.
    std::filesystem::resize_file(d / "filler", std::filesystem::file_size(d / "filler") - 8 * 4096);
    if (!tavo::writeFileAtomically(d / "sound.wav", sound)) ::_exit(6);
    const std::string expected(sound.begin(), sound.end());
    if (slurp(d / "sound.wav") != expected || slurp(d / "other.wav") != expected) ::_exit(7);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "SKIP: cannot mount a small tmpfs here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1-7: the step that failed";
}

// -o /dev/fd/N and /proc/self/fd/N write through the descriptor: an append
// stays one, to the same file.
TEST_F(AtomicFile, ADescriptorIsWrittenThrough) {
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    SCOPED_TRACE(prefix);
    std::ofstream(target()) << "old contents";
    struct stat before {};
    ASSERT_EQ(::stat(target().c_str(), &before), 0);
    const int fd = ::open(target().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const auto written = tavo::writeFileAtomically(prefix + std::to_string(fd), std::string(" and more"));
    ::close(fd);
    ASSERT_TRUE(written) << written.reason();
    EXPECT_EQ(slurp(target()), "old contents and more");
    struct stat after {};
    ASSERT_EQ(::stat(target().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

}  // namespace
