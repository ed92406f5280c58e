// Reading every file of a code database folder with the real readers, to say
// whether the folder holds a database the tool can use, and what is in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavo {

enum class FileState {
  found,       // present and read whole
  missing,     // no file of that name, in any case
  unreadable,  // present, but reading it failed
  partial,     // a fixed-record file whose length is not whole records
  noRecord,    // read, but holds nothing to use
  tooLarge,    // larger than the format allows: not read
};

// How the state is written for the user: "found", "missing", "not whole records" ...
std::string_view describe(FileState state);

struct CheckedFile {
  std::string name;            // as the tool asks for it, e.g. "zelr3.dat"
  std::filesystem::path path;  // the file found (its own case); empty when missing
  std::uintmax_t size = 0;
  FileState state = FileState::missing;
  std::string problem;  // one line for the user, empty when found
};

struct DatabaseCheck {
  std::vector<CheckedFile> files;  // the ten database files, in their usual order
  // What the readers saw in the files they could read.
  int brands = 0;                                       // brand records of zelr3.dat
  int models = 0;                                       // model records of zelr1.dat that are not empty
  int codeSets = 0;                                     // distinct code-set numbers of zelr22.dat
  int categories = 0;                                   // named categories of zelr2.dat
  std::optional<std::filesystem::file_time_type> date;  // last change of zelr1.dat

  bool sound() const;
};

// Reads every database file of dir.
DatabaseCheck checkDatabase(const std::filesystem::path& dir);

}  // namespace tavo
