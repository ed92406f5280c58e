/*
 * Moves bytes between the commands and files or the standard streams. Reading goes through
 * InputFile, which owns the descriptor; readInput calls readSome until it gives 0 or the limit is
 * passed. Writing goes through writeBytes, which either replaces a file atomically or writes to
 * the output stream and flushes it to learn whether the data went out. StdinCodeFile uses
 * readInput to turn standard input into a temporary file, so it must live as long as the path it
 * returned is in use. tavo::fail, which makes a failed Result, is written in full because the
 * printing fail of this namespace hides it.
 */
#include "cli/cli_io.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <system_error>

#include "builder/code_file_acceptance.h"
#include "cli/descriptor_output.h"
#include "cli/stop_signals.h"
#include "core/atomic_file.h"

namespace tavo::cli {

namespace {

std::string systemReason(int error) { return std::strerror(error); }

}  // namespace

Result<InputFile> InputFile::open(const std::string& name) {
  // Standard input skips the file type test below, which is why a pipe works here but a named FIFO
  // is refused.
  if (name == "-") return InputFile(STDIN_FILENO, "standard input");
  // Without O_NONBLOCK, opening a FIFO with no writer would wait for one.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return tavo::fail("cannot read " + name + ": " + systemReason(errno));
  struct stat st {};
  // st starts zeroed, so if fstat itself fails the folder test is false and the message says "not
  // a regular file".
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    return tavo::fail("cannot read " + name + ": " + (folder ? "it is a folder" : "not a regular file"));
  }
  return InputFile(fd, name);
}

// The source is left with -1, so that two objects never close the same descriptor.
InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)) {}

InputFile::~InputFile() {
  // Leaves alone both -1, a moved-from object, and 0, standard input, which this class did not
  // open.
  if (fd_ > STDIN_FILENO) ::close(fd_);
}

// Retries a read that a signal interrupted. It may give fewer bytes than the buffer holds; only 0
// means the end, so the buffer must not be empty.
Result<std::size_t> InputFile::readSome(std::span<std::uint8_t> buffer) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return tavo::fail("cannot read " + name_ + ": " + systemReason(errno));
  }
}

// Exactly limit bytes are accepted: the next read gives 0 and returns them. Since the test follows
// each block, at most 64 KiB beyond the limit is ever held.
Result<std::vector<std::uint8_t>> readInput(const std::string& name, std::size_t limit) {
  auto input = InputFile::open(name);
  if (!input) return tavo::fail(input.reason());
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[64 * 1024];
  for (;;) {
    const auto n = input->readSome(block);
    if (!n) return tavo::fail(n.reason());
    if (*n == 0) return bytes;
    bytes.insert(bytes.end(), block, block + *n);
    // One more byte than the limit tells that there is more.
    if (bytes.size() > limit)
      return tavo::fail(input->name() + " is longer than " + std::to_string(limit) + " bytes");
  }
}

// An empty name must stop here, because writeBytes takes one to mean that no -o was given.
Result<std::string> outputName(const std::string& out) {
  if (out.empty()) return tavo::fail("-o needs a file name (-o - writes to standard output)");
  return out;
}

// A stream stays failed after a bad write, so this also reports errors from before the flush.
Status<> flushOutput(std::ostream& out) {
  if (out.flush()) return Done{};
  const int error = keptWriteError(out);
  return tavo::fail(error != 0 ? systemReason(error) : std::string("the output stream failed"));
}

int writeBytes(const Invocation& inv, std::span<const std::uint8_t> bytes, const std::string& out) {
  if (!out.empty() && out != "-") {
    if (auto written = writeFileAtomically(out, bytes); !written) {
      // A signal the command waits for (StopSignals) left the file as it was.
      if (StopSignals::requested()) return StopSignals::exitCode();
      return fail(inv, exitFailed, written.reason());
    }
    return exitOk;
  }
  if (out.empty() && inv.outIsTerminal)
    return fail(inv, exitUsage, "will not write binary data to a terminal; give -o FILE, or -o - to insist");
  const auto* data = reinterpret_cast<const char*>(bytes.data());
  // The write is not tested here; a failure stays in the stream's state and flushOutput reports
  // it.
  inv.out->write(data, static_cast<std::streamsize>(bytes.size()));
  if (auto flushed = flushOutput(*inv.out); !flushed)
    return fail(inv, exitFailed, "cannot write to standard output: " + flushed.reason());
  return exitOk;
}

StdinCodeFile::~StdinCodeFile() {
  if (!copy_.empty()) ::unlink(copy_.c_str());
}

Result<std::filesystem::path> StdinCodeFile::prepare(const std::string& file) {
  if (file != "-") {
    // A file that cannot be read at all is the builder's to report.
    std::error_code ec;
    // The overload with ec reports errors through it instead of throwing.
    if (!std::filesystem::exists(file, ec)) return std::filesystem::path(file);
    if (auto accepted = acceptCodeFile(file); !accepted) return tavo::fail(accepted.reason());
    return std::filesystem::path(file);
  }
  // Read past the limit, so that the refusal can say how long the input is.
  const auto bytes = readInput(file, std::size_t{1} << 20);
  if (!bytes) return tavo::fail(bytes.reason() + " (a code file holds 9 to 765 bytes)");
  // The size is tested before the temporary file is created, so refused input leaves nothing on
  // disk.
  if (auto accepted = acceptCodeFileSize("standard input", bytes->size()); !accepted)
    return tavo::fail(accepted.reason());
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "tavo-code-XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return tavo::fail("cannot keep standard input: " + systemReason(errno));
  // Set before the write, so that the destructor removes the file even when the copy fails.
  copy_ = pattern;
  const bool written = ::write(fd, bytes->data(), bytes->size()) == static_cast<ssize_t>(bytes->size());
  // Kept now because close may change errno.
  const int error = errno;
  ::close(fd);
  if (!written) return tavo::fail("cannot keep standard input: " + systemReason(error));
  return copy_;
}

}  // namespace tavo::cli
