// Finding and reading the tool's files: data files, pictures, sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_reading.h"
#include "core/result.h"

namespace tavo {

// The most message.dat can hold: eleven languages of some hundred short texts.
inline constexpr std::size_t maxCatalogueBytes = 1 << 20;

// Why a data file could not be used.
enum class DataFileProblem {
  none,          // the read succeeded (see problemOf)
  missing,       // no file of that name in the folder
  unreadable,    // present but could not be read
  empty,         // holds no whole record (zelr3.dat)
  noSuchRecord,  // a record number past the end of the file
};

// A data file that could not be used, named for the error message.
struct DataFileFailure {
  DataFileProblem problem = DataFileProblem::missing;
  std::string fileName;  // as asked for, e.g. "zelr3.dat"
  // The file's full path and what exactly is wrong with it, when known.
  std::optional<FileFailure> file = std::nullopt;
};

// One line for the user that names the full path, e.g.
// "/media/cdrom/zelr3.dat is missing".
std::string describe(const DataFileFailure& failure);

// What a read of data files gives: its value, or the file that failed and why.
template <class T>
using DataFileResult = Result<T, DataFileFailure>;

// The problem of a read; DataFileProblem::none when it succeeded.
template <class T>
DataFileProblem problemOf(const DataFileResult<T>& read) {
  return read ? DataFileProblem::none : read.error().problem;
}

// The failure for a file that locateDataFile or readFileWhole refused.
DataFileFailure dataFileFailure(std::string_view name, FileFailure file);

// Finds name in dir (locateDataFile) and reads it whole; a file over maxBytes
// is refused naming the limit.
DataFileResult<std::vector<std::uint8_t>> loadDataFile(const std::filesystem::path& dir,
                                                       std::string_view name,
                                                       std::size_t maxBytes = SIZE_MAX);

// How much scanRecords reads at a time from a file of fileBytes. Large files
// take larger blocks, for fewer calls into the kernel; smaller ones a block
// of fewer fresh pages, which cost a new process more than the calls saved.
std::size_t recordBlockBytes(std::uintmax_t fileBytes);

// Reads the whole records of a file in one sequential pass, a block of
// records at a time, up to limit records (a trailing partial record is left
// out). visit(block, firstRecord) gets each block with the number (from 1) of
// its first record and returns false to stop early.
Status<DataFileFailure> scanRecords(
    const std::filesystem::path& dir, std::string_view name, std::size_t recordLength, std::int64_t limit,
    const std::function<bool(std::span<const std::uint8_t> block, std::int64_t firstRecord)>& visit);

// Reads record recordNumber (from 1) of a file of fixed-length records. A
// trailing partial record does not count.
DataFileResult<std::vector<std::uint8_t>> loadRecord(const std::filesystem::path& dir, std::string_view name,
                                                     std::size_t recordLength, std::int64_t recordNumber);

// The number of whole records in a file of fileSize bytes, at most limit.
std::int64_t recordCount(std::size_t fileSize, std::size_t recordLength, std::int64_t limit);

// The names of the eleven data files, in the order start-up checks them.
inline constexpr std::string_view dataFileNames[11] = {"zelr1.dat",  "zelr2.dat",  "zelr3.dat",  "zelr4.dat",
                                                       "zelr8.dat",  "zelr22.dat", "newzel.lib", "newzel.bit",
                                                       "newzel.tim", "newlib.dat", "message.dat"};

}  // namespace tavo
