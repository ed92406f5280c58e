// tavo: the command-line companion of the setup window.
#include <unistd.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/descriptor_output.h"
#include "core/guarded_main.h"
#include "core/text_bytes.h"

#ifndef TAVO_VERSION
// Has to be a string literal, because version() joins it to the literals next to it at compile
// time.
#define TAVO_VERSION "unknown"
#endif

namespace {

using tavo::cli::Invocation;

// One row of the command table. run() looks the name up and, when needsDatabase is set, chooses
// the folder before it calls the function, so such a command can count on inv.dataDir.
struct Command {
  std::string_view name;
  int (*run)(const Invocation&);
  std::string_view summary;
  bool needsDatabase;
};

// The order here is the order in the usage text. The rows with false must start without a
// database: decode works on a sound, database can install the missing one, and doctor reports its
// absence as a finding.
constexpr Command commands[] = {
    {"brand", tavo::cli::cmdBrand, "find a brand by name, exactly or by similar names", true},
    {"models", tavo::cli::cmdModels, "list the models of a brand that match a text", true},
    {"model", tavo::cli::cmdModel, "show one model record and its code set", true},
    {"codes", tavo::cli::cmdCodes, "list the code sets of a brand's models, most used first", true},
    {"try", tavo::cli::cmdTry, "try a brand's code sets one after another until one works", true},
    {"program", tavo::cli::cmdProgram, "program the remote for a model given by brand and name", true},
    {"image", tavo::cli::cmdImage, "build the 448-byte programming image of a code set", true},
    {"sound", tavo::cli::cmdSound, "build or play the transfer sound of a code set", true},
    {"send", tavo::cli::cmdSend, "send a code set to the remote through the USB interface", true},
    {"decode", tavo::cli::cmdDecode, "recover and check the image carried by a transfer sound", false},
    {"database", tavo::cli::cmdDatabase, "show, check or install the code database", false},
    {"doctor", tavo::cli::cmdDoctor, "check the data, the interface and the sound; say how to fix them",
     false},
};

void usage(std::ostream& out) {
  out << "Usage: tavo [-C DIR] COMMAND [ARGS...]\n"
         "       tavo --version | -V\n"
         "\n"
         "Works on the code database in DIR with -C DIR (or --data=DIR); else in the\n"
         "first of: $TAVO_DATA_DIR, the current folder, $XDG_DATA_HOME/tavo-setup\n"
         "(~/.local/share/tavo-setup), each of $XDG_DATA_DIRS + /tavo-setup, and the\n"
         "install's own data folder that holds it. 'tavo database info' shows which.\n"
         "Output is one record a line, fields separated by tabs. Every option also\n"
         "takes the form --option=value, and -C and -o also -CDIR and -oOUT; -C may\n"
         "also follow the command. - stands for standard input or output; -- ends the\n"
         "options, so that an argument after it may start with a hyphen.\n"
         "\n"
         "Commands:\n";
  for (const auto& c : commands) {
    // Pads the name to ten columns: "try" gets seven spaces, "database" two. The subtraction is
    // unsigned, so a name longer than ten characters would wrap around to a huge count.
    out << "  " << c.name << std::string(10 - c.name.size(), ' ') << c.summary << '\n';
  }
  out << "\n'tavo COMMAND --help' or 'tavo help COMMAND' explains each command.\n"
         "\n"
         "Exit status: 0 done; 1 nothing found, the work failed or doctor found a\n"
         "problem; 2 bad arguments, no database found or a missing data file; 3 no\n"
         "interface; 4 a failure on the wire; 5 another program holds the interface\n"
         "(3 to 5: send, and try or program with --send); 6 to 10 what the sound\n"
         "check heard (see tavo sound --help); 130 (143) stopped by Ctrl-C (SIGTERM).\n";
}

void version(std::ostream& out) {
  out << "tavo " TAVO_VERSION
         "\n"
         "Copyright (C) 2026 the tavo-setup authors\n"
         "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Finds the database folder for a command that needs one; false after saying
// that there is none.
bool chooseDatabase(Invocation& inv) {
  // Uses the same lookup as the doctor's checks, so both settle on the same folder for the same
  // places.
  const tavo::DataLookup found = tavo::lookUpData(inv.places);
  if (!found.database) {
    *inv.err << "tavo: no code database found; " << found.triedText()
             << " (give one with -C DIR, or see tavo database --help)\n";
    return false;
  }
  // Set only on success; after false the caller ends with exitUsage and does not run the command.
  inv.dataDir = found.database->dir;
  return true;
}

// A write to standard output that failed late (a full disk, a closed pipe)
// still ends the program with a failure.
int finish(int code) {
  // The output is buffered, so a failed write may show only at this flush. It has to happen before
  // the exit code is settled.
  const auto flushed = tavo::cli::flushOutput(std::cout);
  // A code other than exitOk is kept even if the flush fails, so that a script still sees the
  // first cause, such as 3 for no interface.
  if (flushed || code != tavo::cli::exitOk) return code;  // a failure has said why already
  std::cerr << "tavo: cannot write to standard output: " << flushed.reason() << '\n';
  return tavo::cli::exitFailed;
}

// Parses the global options, answers --version and --help itself, and otherwise hands over to one
// command. Paths that wrote to standard output go through finish(); those that only wrote to the
// error stream return their code directly.
int run(int argc, char** argv) {
  const auto parsed = tavo::cli::parseGlobalOptions(tavo::cli::splitOptionValues({argv + 1, argv + argc}));
  if (!parsed) {
    std::cerr << "tavo: " << parsed.reason() << '\n';
    return tavo::cli::exitUsage;
  }
  const tavo::cli::GlobalOptions& options = *parsed;
  // Tested first, so --version wins over --help and over a command given with it.
  if (options.version) {
    version(std::cout);
    return finish(tavo::cli::exitOk);
  }
  // The same text serves two ends: asked for, it goes to standard output with success; with no
  // command given, it goes to the error stream as a usage failure.
  if (options.command.empty() || options.help) {
    usage(options.help ? std::cout : std::cerr);
    return options.help ? finish(tavo::cli::exitOk) : tavo::cli::exitUsage;
  }
  Invocation inv{".", options.args, &std::cout, &std::cerr};
  inv.outIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  inv.in = &std::cin;
  inv.inIsTerminal = ::isatty(STDIN_FILENO) == 1;
  // Without -C an empty path is passed on, which leaves the choice to the other places of the
  // lookup.
  inv.places = tavo::placesOfThisProcess(options.dataDir.value_or(std::filesystem::path()));
  for (const auto& c : commands) {
    if (c.name != options.command) continue;
    // The test tone of sound --test is no code set: it needs no database.
    const bool testTone = c.name == "sound" && tavo::cli::wantsTestTone(inv.args);
    // The order of the tests matters: chooseDatabase comes last because it prints an error when it
    // finds nothing. A request for help or for the test tone therefore works on a machine without
    // a database.
    if (c.needsDatabase && !testTone && !tavo::cli::wantsHelp(inv.args) && !chooseDatabase(inv))
      return tavo::cli::exitUsage;
    return finish(c.run(inv));
  }
  // Reached only when no row matched, since a match returns from the loop. The name is what the
  // user typed, so it is escaped before it reaches the terminal.
  std::cerr << "tavo: unknown command '" << tavo::escapedForTerminal(options.command)
            << "' (see tavo --help)\n";
  return tavo::cli::exitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Declared before the guarded call so that it outlives all the work, including the flush in
  // finish().
  const tavo::cli::StandardOutput out;
  return tavo::guardedMain("tavo", [&] { return run(argc, argv); });
}
