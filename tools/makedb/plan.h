// What the generator meant each code set, code file and model key to be, so that
// tests can hold the builder and the searches against it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::gen {

// Why a code set or code file is meant to give no image; none when it should build.
enum class Fault : std::uint8_t {
  none,
  noKeyRecords,        // a zelr8.dat code number without any key record
  wrongKeyCount,       // key records, but not 84 accepted ones
  readAsCodeFile,      // code number 4000 selects the code file instead
  badKeyIndex,         // code file record with key index 0 or above 84
  fileSizeRefused,     // code file size the service mode refuses
  codeRecordPastEnd,   // a key record points past the end of zelr4.dat
  tooManyCodeRecords,  // a seventh distinct code record
  tooManyLibraries,    // a fourth distinct library
  noCodedKey,          // no key has a code
  libraryNotEnabled,   // newlib.dat enable flag 0
  libraryMissing,      // newlib.dat or newzel.lib has no usable line
  timingSetMissing,    // newzel.tim has no usable line
  bitPatternMissing,   // newzel.bit has no usable line (key or directive)
  valueDoesNotFit,     // a table value too large for its byte or timing word
};

std::string_view faultName(Fault f);

struct CodeSetPlan {
  std::int16_t codeNumber = 0;
  Fault fault = Fault::none;
  std::uint8_t category = 0;
  int libraries = 0;    // distinct libraries of the coded keys
  int codeRecords = 0;  // distinct code records of the coded keys
  bool usesLibrary114 = false;
};

struct CodeFilePlan {
  std::string name;  // file name inside the codes folder
  Fault fault = Fault::none;
  bool hasHeader = false;
  std::uint8_t featureByte = 0x00;  // header byte 7 (0 without a header)
  std::uint8_t timer = 0xFF;        // header byte 8 (0xFF: none)
};

// The code set a model key leads to (codeNumber 0: none).
struct KeyPlan {
  std::uint16_t key = 0;
  std::int16_t codeNumber = 0;
  std::uint8_t category = 0;
};

struct Plan {
  std::vector<CodeSetPlan> codeSets;  // ascending code number
  std::vector<CodeFilePlan> codeFiles;
  std::vector<KeyPlan> keys;                   // ascending key
  std::vector<std::int32_t> strayBrandModels;  // model records whose brand is 0 or past the last
  std::vector<std::int32_t> emptyModels;       // model records with byte 29 = 255
};

}  // namespace tavo::gen
