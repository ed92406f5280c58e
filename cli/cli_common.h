// Shared pieces of the command-line tool: the parsed command line and the
// exit codes that scripts rely on.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_lookup.h"

namespace tavo::cli {

enum Exit : int {
  exitOk = 0,
  exitFailed = 1,    // the command ran and found nothing / the build or transfer failed
  exitUsage = 2,     // bad arguments, or a missing or unreadable data file
  exitNoDevice = 3,  // no interface for `send`
  exitWire = 4,      // `send`: the interface stopped answering, vanished or refused a report
  exitInUse = 5,     // `send`: another program holds the interface
  // The sound check (`sound --play --check`, `sound --test`): what was heard.
  exitDamaged = 6,       // heard, but the image did not come through whole
  exitTooQuiet = 7,      // heard too quietly: raise the volume
  exitNothingHeard = 8,  // nothing heard: a muted output or the wrong output device
  exitNoMicrophone = 9,  // no capture device to check with
  exitTooLoud = 10,      // `sound --test`: too loud or clipped: lower the volume
};

struct Invocation {
  std::filesystem::path dataDir;  // the database folder: "-C DIR", else the one the lookup found
  std::vector<std::string> args;  // the arguments after the command name
  std::ostream* out;              // standard output
  std::ostream* err;              // standard error
  LookupPlaces places{};          // where the data lookup starts
  bool outIsTerminal = false;     // standard output is a terminal
  std::istream* in = nullptr;     // standard input, for the answers of tavo try
  bool inIsTerminal = false;      // standard input is a terminal (it echoes the answers)
};

// True when "--help" or "-h" stands among the options of args (before "--").
bool wantsHelp(const std::vector<std::string>& args);

// True when "--test" stands among the options of args: tavo sound's test tone,
// which needs no database.
bool wantsTestTone(const std::vector<std::string>& args);

// Parses a whole decimal number within [low, high]; false when it is not one.
bool parseNumber(std::string_view text, long low, long high, long& value);

// Prints "tavo: <message>" on the error stream and returns code.
int fail(const Invocation& inv, int code, std::string_view message);

// Commands, one file each.
int cmdBrand(const Invocation& inv);
int cmdModels(const Invocation& inv);
int cmdModel(const Invocation& inv);
int cmdCodes(const Invocation& inv);
int cmdTry(const Invocation& inv);
int cmdProgram(const Invocation& inv);
int cmdImage(const Invocation& inv);
int cmdSound(const Invocation& inv);
int cmdSend(const Invocation& inv);
int cmdDecode(const Invocation& inv);
int cmdDatabase(const Invocation& inv);
int cmdDoctor(const Invocation& inv);

}  // namespace tavo::cli
