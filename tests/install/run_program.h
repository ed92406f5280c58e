// Runs a program of the build as a child process, without a shell: its own
// folder, environment, standard input (a pipe), a file-size limit, standard
// output to a file of choice or to a terminal.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavo::test {

struct ProgramCall {
  std::vector<std::string> args;                          // args[0]: the program
  std::filesystem::path folder;                           // empty: the test's own
  std::map<std::string, std::optional<std::string>> env;  // set, or unset when nullopt
  std::string input;                                      // through a pipe
  std::optional<rlim_t> fileSizeLimit;                    // RLIMIT_FSIZE, SIGXFSZ ignored
  std::filesystem::path outputFile;                       // standard output; empty: captured
  bool outputTerminal = false;                            // standard output is a terminal
};

struct ProgramRun {
  int exitCode = -1;  // -1 when ended by a signal
  std::string out;
  std::string err;
};

ProgramRun runProgram(const ProgramCall& call);

// The tavo of the build, with the given arguments.
ProgramCall tavoCall(std::vector<std::string> args);

// The environment that keeps the data lookup inside the test: no
// $TAVO_DATA_DIR, $XDG_DATA_DIRS that finds nothing, $HOME and
// $XDG_DATA_HOME inside root.
std::map<std::string, std::optional<std::string>> isolatedEnvironment(const std::filesystem::path& root);

}  // namespace tavo::test
