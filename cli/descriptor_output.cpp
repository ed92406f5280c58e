#include "cli/descriptor_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace tavo::cli {

namespace {

constexpr std::size_t bufferSize = 64 * 1024;

}  // namespace

DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd) {
  if (::isatty(fd) == 1) return;
  space_.resize(bufferSize);
  setp(space_.data(), space_.data() + space_.size());
}

DescriptorBuffer::~DescriptorBuffer() { drain(); }

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  if (pptr() != epptr()) {
    *pptr() = ch;
    pbump(1);
    return c;
  }
  return writeAll(&ch, 1) ? c : traits_type::eof();
}

std::streamsize DescriptorBuffer::xsputn(const char* s, std::streamsize n) {
  if (n <= 0) return 0;
  const auto size = static_cast<std::size_t>(n);
  if (size > static_cast<std::size_t>(epptr() - pptr())) {
    if (!drain()) return 0;
    // What does not fit an empty buffer goes out at once.
    if (size >= space_.size()) return writeAll(s, size) ? n : 0;
  }
  std::memcpy(pptr(), s, size);
  pbump(static_cast<int>(size));
  return n;
}

int DescriptorBuffer::sync() { return drain() ? 0 : -1; }

// Writes what the buffer holds and empties it, written or not.
bool DescriptorBuffer::drain() {
  const auto held = static_cast<std::size_t>(pptr() - pbase());
  if (held == 0) return firstError_ == 0;
  const bool written = writeAll(pbase(), held);
  setp(pbase(), epptr());
  return written;
}

bool DescriptorBuffer::writeAll(const char* s, std::size_t n) {
  while (firstError_ == 0 && n > 0) {
    const ssize_t w = ::write(fd_, s, n);
    if (w > 0) {
      s += w;
      n -= static_cast<std::size_t>(w);
    } else if (w < 0 && errno == EINTR) {
      continue;
    } else if (w < 0 && errno == EAGAIN) {
      // A descriptor left non-blocking by whoever started the program.
      pollfd ready{fd_, POLLOUT, 0};
      ::poll(&ready, 1, -1);
    } else {
      firstError_ = w < 0 ? errno : EIO;
    }
  }
  return firstError_ == 0;
}

StandardOutput::StandardOutput() : buffer_(STDOUT_FILENO), before_(std::cout.rdbuf(&buffer_)) {}

StandardOutput::~StandardOutput() {
  std::cout.flush();
  std::cout.rdbuf(before_);
}

int keptWriteError(const std::ostream& out) {
  const auto* buffer = dynamic_cast<const DescriptorBuffer*>(out.rdbuf());
  return buffer ? buffer->firstError() : 0;
}

}  // namespace tavo::cli
