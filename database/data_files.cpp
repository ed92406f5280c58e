#include "database/data_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <utility>

namespace tavo {

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}
}  // namespace

std::filesystem::path findDataFile(const std::filesystem::path& dir, std::string_view name) {
  std::error_code ec;
  const auto exact = dir / std::filesystem::path(name);
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec);
  if (ec) return {};
  std::filesystem::path best;
  for (const auto& entry : it) {
    const auto candidate = entry.path().filename().string();
    if (!sameIgnoringCase(candidate, name) || !entry.is_regular_file(ec)) continue;
    // Several spellings: take the smallest name, so the choice does not depend on
    // the order the folder lists them in.
    if (best.empty() || candidate < best.filename().string()) best = dir / candidate;
  }
  return best;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

}  // namespace tavo

namespace tavo {

std::string DataFileStatus::message() const {
  switch (problem) {
    case DataFileProblem::none: return fileName + " is fine";
    case DataFileProblem::missing: return fileName + " is missing";
    case DataFileProblem::unreadable: return fileName + " cannot be read";
    case DataFileProblem::empty: return fileName + " holds no record";
    case DataFileProblem::noSuchRecord: return fileName + " has no such record";
  }
  return fileName + " cannot be used";
}

namespace {
// The file's path, and a status naming it: missing when there is none.
std::filesystem::path locate(const std::filesystem::path& dir, std::string_view name,
                             DataFileStatus& status) {
  status = {DataFileProblem::none, std::string(name)};
  auto file = findDataFile(dir, name);
  if (file.empty()) status.problem = DataFileProblem::missing;
  return file;
}
}  // namespace

DataFileStatus openDataFile(const std::filesystem::path& dir, std::string_view name, std::ifstream& in) {
  DataFileStatus status;
  const auto file = locate(dir, name, status);
  if (!status.ok()) return status;
  in.open(file, std::ios::binary);
  if (!in) status.problem = DataFileProblem::unreadable;
  return status;
}

DataFileStatus loadDataFile(const std::filesystem::path& dir, std::string_view name,
                            std::vector<std::uint8_t>& bytes) {
  DataFileStatus status;
  const auto file = locate(dir, name, status);
  if (!status.ok()) return status;
  auto read = readWholeFile(file);
  if (!read) {
    status.problem = DataFileProblem::unreadable;
    return status;
  }
  bytes = std::move(*read);
  return status;
}

std::int64_t recordCount(std::size_t fileSize, std::size_t recordLength, std::int64_t limit) {
  const auto whole = static_cast<std::int64_t>(fileSize / recordLength);
  return whole < limit ? whole : limit;
}

DataFileStatus scanRecords(
    const std::filesystem::path& dir, std::string_view name, std::size_t recordLength,
    std::int64_t limit,
    const std::function<bool(std::span<const std::uint8_t> block, std::int64_t firstRecord)>& visit) {
  std::ifstream in;
  DataFileStatus status = openDataFile(dir, name, in);
  if (!status.ok()) return status;
  // A small block stays in the heap from call to call: fresh pages for a
  // large one cost more than the reading.
  constexpr std::size_t blockBytes = 64 * 1024;
  const std::size_t blockRecords = std::max<std::size_t>(1, blockBytes / recordLength);
  std::vector<char> block(blockRecords * recordLength);
  std::int64_t firstRecord = 1;
  while (firstRecord <= limit && in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    if (in.bad()) {
      status.problem = DataFileProblem::unreadable;
      return status;
    }
    const auto got = static_cast<std::size_t>(in.gcount());
    const auto room = static_cast<std::size_t>(limit - firstRecord + 1);
    const std::size_t whole = std::min(got / recordLength, room);
    if (whole == 0) break;
    const std::span<const std::uint8_t> records(reinterpret_cast<const std::uint8_t*>(block.data()),
                                                whole * recordLength);
    if (!visit(records, firstRecord)) break;
    firstRecord += static_cast<std::int64_t>(whole);
  }
  return status;
}

DataFileStatus loadRecord(const std::filesystem::path& dir, std::string_view name,
                          std::size_t recordLength, std::int64_t recordNumber,
                          std::vector<std::uint8_t>& record) {
  std::ifstream in;
  DataFileStatus status = openDataFile(dir, name, in);
  if (!status.ok()) return status;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) {
    status.problem = DataFileProblem::unreadable;
    return status;
  }
  const auto length = static_cast<std::streamoff>(recordLength);
  if (recordNumber < 1 || recordNumber > size / length) {
    status.problem = DataFileProblem::noSuchRecord;
    return status;
  }
  std::vector<std::uint8_t> bytes(recordLength);
  in.seekg((recordNumber - 1) * length);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) {
    status.problem = DataFileProblem::unreadable;
    return status;
  }
  record = std::move(bytes);
  return status;
}

}  // namespace tavo
