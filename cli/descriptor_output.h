// Standard output written to its descriptor through a buffer of its own, so
// that the reason of a write that failed mid-run (a full disk, a closed pipe)
// is still known when the program flushes at its end: errno is long gone then.
#pragma once

#include <iosfwd>
#include <streambuf>
#include <vector>

namespace tavo::cli {

// A stream buffer over a file descriptor. Once a write has failed it keeps that
// write's errno and writes nothing more. On a terminal every output operation
// is written at once.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd);
  ~DescriptorBuffer() override;
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  // The errno of the first write that failed; 0 while none has.
  int firstError() const { return firstError_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool drain();
  bool writeAll(const char* s, std::size_t n);

  int fd_;
  int firstError_ = 0;
  std::vector<char> space_;  // empty on a terminal
};

// While it lives, std::cout writes through a DescriptorBuffer over descriptor 1;
// at its end the output is flushed and std::cout's own buffer comes back.
class StandardOutput {
 public:
  StandardOutput();
  ~StandardOutput();
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

 private:
  DescriptorBuffer buffer_;
  std::streambuf* before_;
};

// The errno that a failed write of out kept, when out writes through a
// DescriptorBuffer; 0 otherwise.
int keptWriteError(const std::ostream& out);

}  // namespace tavo::cli
