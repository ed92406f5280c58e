/*
 * Reads data files in three ways: whole, as one pass over fixed-length records in blocks, and as a
 * single record picked by number. All three first have locateDataFile find the file and turn a
 * refusal into a DataFileFailure, which describe can word for the user. Record numbers start at 1.
 * The record length must not be zero, since sizes are divided by it.
 */
#include "database/data_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <utility>

namespace tavo {

std::string describe(const DataFileFailure& failure) {
  // For empty and noSuchRecord the attached FileFailure carries unreadable only as a filler,
  // though the file could be opened. Just its path is used then, and the wording comes from the
  // switch below.
  if (failure.file && failure.problem != DataFileProblem::empty &&
      failure.problem != DataFileProblem::noSuchRecord)
    return describe(*failure.file);
  const std::string name = failure.file ? failure.file->path.string() : failure.fileName;
  switch (failure.problem) {
    case DataFileProblem::none:
      return name + " is fine";
    case DataFileProblem::missing:
      return name + " is missing";
    case DataFileProblem::unreadable:
      return name + " cannot be read";
    case DataFileProblem::empty:
      return name + " holds no record";
    case DataFileProblem::noSuchRecord:
      return name + " has no such record";
  }
  return name + " cannot be used";
}

DataFileFailure dataFileFailure(std::string_view name, FileFailure file) {
  // A missing folder counts as a missing file; every other trouble becomes unreadable, with the
  // detail kept in file.
  const bool missing = file.trouble == FileTrouble::missing || file.trouble == FileTrouble::noFolder;
  return {missing ? DataFileProblem::missing : DataFileProblem::unreadable, std::string(name),
          std::move(file)};
}

namespace {
Failed<DataFileFailure> failed(DataFileProblem problem, std::string_view name,
                               const std::filesystem::path& file) {
  return fail(
      DataFileFailure{problem, std::string(name), FileFailure{FileTrouble::unreadable, file, {}, {}, 0}});
}

// Finds name in dir (locateDataFile) and opens it for reading.
DataFileResult<std::pair<std::ifstream, std::filesystem::path>> openDataFile(const std::filesystem::path& dir,
                                                                             std::string_view name) {
  const auto file = locateDataFile(dir, name);
  if (!file) return fail(dataFileFailure(name, file.error()));
  std::ifstream in(*file, std::ios::binary);
  if (!in) return failed(DataFileProblem::unreadable, name, *file);
  return std::pair{std::move(in), *file};
}
}  // namespace

DataFileResult<std::vector<std::uint8_t>> loadDataFile(const std::filesystem::path& dir,
                                                       std::string_view name, std::size_t maxBytes) {
  const auto file = locateDataFile(dir, name);
  if (!file) return fail(dataFileFailure(name, file.error()));
  auto read = readFileWhole(*file, maxBytes);
  if (!read) return fail(dataFileFailure(name, read.error()));
  return std::move(*read);
}

std::int64_t recordCount(std::size_t fileSize, std::size_t recordLength, std::int64_t limit) {
  const auto whole = static_cast<std::int64_t>(fileSize / recordLength);
  return whole < limit ? whole : limit;
}

std::size_t recordBlockBytes(std::uintmax_t fileBytes) {
  constexpr std::uintmax_t largeFile = 16 << 20;
  return fileBytes > largeFile ? 256 * 1024 : 64 * 1024;
}

Status<DataFileFailure> scanRecords(
    const std::filesystem::path& dir, std::string_view name, std::size_t recordLength, std::int64_t limit,
    const std::function<bool(std::span<const std::uint8_t> block, std::int64_t firstRecord)>& visit) {
  auto opened = openDataFile(dir, name);
  if (!opened) return fail(opened.error());
  auto& [in, file] = *opened;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  // tellg gives -1 when it fails; that must be ruled out before the cast to unsigned below, which
  // would make it a huge size.
  if (size < 0 || !in) return failed(DataFileProblem::unreadable, name, file);
  const std::size_t blockBytes = recordBlockBytes(static_cast<std::uintmax_t>(size));
  // The block holds whole records so that none is split between two reads: 65536 bytes with
  // 24-byte records become 2730 records, or 65520 bytes. A record longer than the block size still
  // gets room for one.
  const std::size_t blockRecords = std::max<std::size_t>(1, blockBytes / recordLength);
  std::vector<char> block(blockRecords * recordLength);
  std::int64_t firstRecord = 1;
  while (firstRecord <= limit && in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    // A short read at the end of the file sets only the eof and fail bits, so its bytes are still
    // used below and the loop then ends at its condition. The bad bit means a real read error.
    if (in.bad()) return failed(DataFileProblem::unreadable, name, file);
    const auto got = static_cast<std::size_t>(in.gcount());
    // With a limit of 32767 and blocks of 3276 records, the eleventh block starts at record 32761,
    // so at most 7 of its records are passed on.
    const auto room = static_cast<std::size_t>(limit - firstRecord + 1);
    const std::size_t whole = std::min(got / recordLength, room);
    if (whole == 0) break;
    const std::span<const std::uint8_t> records(reinterpret_cast<const std::uint8_t*>(block.data()),
                                                whole * recordLength);
    if (!visit(records, firstRecord)) break;
    firstRecord += static_cast<std::int64_t>(whole);
  }
  return Done{};
}

DataFileResult<std::vector<std::uint8_t>> loadRecord(const std::filesystem::path& dir, std::string_view name,
                                                     std::size_t recordLength, std::int64_t recordNumber) {
  auto opened = openDataFile(dir, name);
  if (!opened) return fail(opened.error());
  auto& [in, file] = *opened;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return failed(DataFileProblem::unreadable, name, file);
  const auto length = static_cast<std::streamoff>(recordLength);
  // In a 50-byte file of 20-byte records, record 2 starts at offset 20, and record 3 is refused
  // here although 10 bytes of it exist.
  if (recordNumber < 1 || recordNumber > size / length)
    return failed(DataFileProblem::noSuchRecord, name, file);
  std::vector<std::uint8_t> bytes(recordLength);
  in.seekg((recordNumber - 1) * length);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), length))
    return failed(DataFileProblem::unreadable, name, file);
  return bytes;
}

}  // namespace tavo
