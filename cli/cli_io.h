// Input and output of the command-line tool: "-" for standard input and
// output, the system's reason in every message, binary data kept off a terminal,
// files replaced only when complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_common.h"
#include "core/result.h"

namespace tavo::cli {

// A file opened for reading, or standard input for "-" (pipes too). Anything
// but a regular file is refused when it is opened, never waited on.
class InputFile {
 public:
  static Result<InputFile> open(const std::string& name);
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  ~InputFile();

  // The file's name as messages give it ("standard input" for "-").
  const std::string& name() const { return name_; }

  // Reads the next bytes into buffer: how many, 0 at the end.
  Result<std::size_t> readSome(std::span<std::uint8_t> buffer);

 private:
  InputFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  int fd_ = -1;
  std::string name_;  // for messages
};

// The bytes of the file name, or of standard input when name is "-". More than
// limit bytes is refused; so is anything but a regular file.
Result<std::vector<std::uint8_t>> readInput(const std::string& name, std::size_t limit);

// Writes bytes to the file out (replaced only when complete), or to standard
// output when out is "-" or empty. Standard output that is a terminal takes
// binary data only when asked for with "-o -".
int writeBytes(const Invocation& inv, std::span<const std::uint8_t> bytes, const std::string& out);

// An -o value, or what is wrong with it.
Result<std::string> outputName(const std::string& out);

// Flushes out; a failure gives the system's reason for the first write that
// failed (kept by a DescriptorBuffer), or says that the stream failed.
Status<> flushOutput(std::ostream& out);

// A code file given as "-": standard input kept in a temporary file for the
// builder, removed when the object goes.
class StdinCodeFile {
 public:
  StdinCodeFile() = default;
  ~StdinCodeFile();
  StdinCodeFile(const StdinCodeFile&) = delete;
  StdinCodeFile& operator=(const StdinCodeFile&) = delete;

  // The path to build from: file itself, or the copy of standard input for "-";
  // a failure when the file is not an acceptable code file.
  Result<std::filesystem::path> prepare(const std::string& file);

 private:
  std::filesystem::path copy_;
};

}  // namespace tavo::cli
