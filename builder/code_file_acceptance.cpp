/*
 * Judges by file type and byte count, without reading the content, whether a file can be a code
 * file.
 */
#include "builder/code_file_acceptance.h"

#include <string>
#include <system_error>

namespace tavo {

bool acceptableCodeFileSize(std::uintmax_t size) {
  // Zero needs its own test because 0 % 9 is also 0; 765 bytes (85 x 9) pass, 764 do not.
  return size > 0 && size <= codeFileRecordSize * maxCodeFileRecords && size % codeFileRecordSize == 0;
}

Status<> acceptCodeFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec) return fail(file.string() + ": " + ec.message());
  // Tested before the size is asked for, since a directory has no meaningful file size.
  if (!std::filesystem::is_regular_file(status)) return fail(file.string() + " is not a regular file");
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return fail(file.string() + ": " + ec.message());
  return acceptCodeFileSize(file.string(), size);
}

Status<> acceptCodeFileSize(const std::string& what, std::uintmax_t size) {
  if (acceptableCodeFileSize(size)) return Done{};
  return fail(what + " is not a code file: it holds " + std::to_string(size) +
              " bytes, where a code file holds 1 to 85 records of 9 bytes (9 to 765 bytes)");
}

}  // namespace tavo
