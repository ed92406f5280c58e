// tavo database info, check and install: where the code database is, whether
// it is whole, and putting the maker's database where the tool finds it.
#include <time.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "core/data_lookup.h"
#include "core/text_bytes.h"
#include "database/database_check.h"
#include "database/database_install.h"

namespace tavo::cli {

namespace {

// The line layouts and exit statuses described here are produced by info, check, install and
// reportProblems below, so a change there belongs here too. Backslashes in the escapes are doubled
// for the string literal.
constexpr std::string_view databaseHelp =
    "Usage: tavo [-C DIR] database info\n"
    "       tavo database check [DIR]\n"
    "       tavo database install DIR\n"
    "\n"
    "info     which folder holds the code database and which the tool's own files\n"
    "         (message.dat, flags, pictures, sounds), and by which rule:\n"
    "           database<TAB>FOLDER<TAB>RULE    own-files<TAB>FOLDER<TAB>RULE\n"
    "         then the database's date (last change of zelr1.dat), its counts\n"
    "           date<TAB>YYYY-MM-DD  brands<TAB>N  models<TAB>N  code-sets<TAB>N\n"
    "           categories<TAB>N\n"
    "         one line a data file, file<TAB>NAME<TAB>SIZE<TAB>STATE (found, missing,\n"
    "         unreadable, not whole records, holds no record, too large), and every\n"
    "         folder looked in, tried<TAB>FOLDER.\n"
    "check    reads every data file of DIR (default: the database folder info shows)\n"
    "         with the tool's readers: the file lines of info, and each problem on\n"
    "         standard error. A table without one record or line a reader can use,\n"
    "         or larger than its format allows (not read then), is a problem.\n"
    "install  checks DIR as above and copies its ten data files (zelr1.dat, zelr2.dat,\n"
    "         zelr3.dat, zelr4.dat, zelr8.dat, zelr22.dat, newlib.dat, newzel.lib,\n"
    "         newzel.bit, newzel.tim, in any case: ZELR1.DAT will do) into\n"
    "         $XDG_DATA_HOME/tavo-setup (~/.local/share/tavo-setup), where the tool\n"
    "         and the window find them from any folder. The files go to a new folder\n"
    "         that takes the old one's place only when all of them are copied: a\n"
    "         damaged database is refused and a failed copy changes nothing. Each\n"
    "         file keeps its modification time. A data folder that is a symlink is\n"
    "         followed; one that is a file, or read-only, is refused. Whatever else\n"
    "         the folder holds stays; what cannot be copied (a FIFO, an unreadable\n"
    "         file) is kept as it was and named on standard error.\n"
    "         Prints installed<TAB>FOLDER and file<TAB>NAME for each file.\n"
    "\n"
    "Names in the output show a backslash, tabs, line breaks, other control\n"
    "characters and bytes that are not UTF-8 escaped (\\\\, \\t, \\n, \\ooo).\n"
    "\n"
    "Exit status: 0 the database is whole (installed); 1 a file is missing or\n"
    "damaged, or the copy failed (the reason is printed on standard error); 2 bad\n"
    "arguments, or no database found.\n";

// The day is the one in the local time zone: a file changed at 23:30 UTC on 1 May shows 2 May in a
// zone two hours ahead. The buffer needs eleven bytes for a four-digit year, ten characters and
// the final zero.
std::string dateText(std::filesystem::file_time_type when) {
  const auto seconds = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(when));
  struct tm local {};
  localtime_r(&seconds, &local);
  char text[16];
  strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// A name in a record of the output: a tab, a line break or an escape sequence
// in it comes out escaped, as `ls -b` shows it.
std::string field(const std::filesystem::path& path) { return escapedForTerminal(path.string()); }

// Shared by info and check, so that both print the same file lines.
void printFiles(std::ostream& out, const DatabaseCheck& check) {
  for (const auto& f : check.files)
    out << "file\t" << f.name << '\t' << f.size << '\t' << describe(f.state) << '\n';
}

// fail is called here for its printing and its return value is dropped. The exit code comes from
// sound() alone, not from whether a problem had text to print.
int reportProblems(const Invocation& inv, const DatabaseCheck& check) {
  for (const auto& f : check.files)
    if (!f.problem.empty()) fail(inv, exitFailed, f.problem);
  return check.sound() ? exitOk : exitFailed;
}

// Prints everything it can find before it decides on an exit code, so a missing folder still
// leaves the other lines on standard output. Damaged files show up as states in the file lines;
// unlike check, it does not print each problem on standard error.
int info(const Invocation& inv) {
  const DataLookup found = lookUpData(inv.places);
  auto& out = *inv.out;
  if (found.database)
    out << "database\t" << field(found.database->dir) << '\t' << describe(found.database->rule) << '\n';
  else
    out << "database\tnone\n";
  if (found.ownFiles)
    out << "own-files\t" << field(found.ownFiles->dir) << '\t' << describe(found.ownFiles->rule) << '\n';
  else
    out << "own-files\tnone\n";
  int code = exitOk;
  if (found.database) {
    const DatabaseCheck check = checkDatabase(found.database->dir);
    // With no date the field is left empty, but the line is still printed.
    out << "date\t" << (check.date ? dateText(*check.date) : std::string()) << '\n'
        << "brands\t" << check.brands << '\n'
        << "models\t" << check.models << '\n'
        << "code-sets\t" << check.codeSets << '\n'
        << "categories\t" << check.categories << '\n';
    printFiles(out, check);
    code = check.sound() ? exitOk : exitFailed;
  }
  // Printed even when both folders were found.
  for (const auto& dir : found.tried) out << "tried\t" << field(dir) << '\n';
  // The order of these tests sets the exit code: no database gives 2 whatever else is wrong,
  // missing own files give 1, and only then does the result of the file check count. The folder
  // lines and tried lines are already out by now.
  if (!found.database) return fail(inv, exitUsage, "no code database found; " + found.triedText());
  if (!found.ownFiles) return fail(inv, exitFailed, "message.dat not found; " + found.triedText());
  return code;
}

enum class Action { info, check, install };

// Holds a parsed command line. For install, parseDatabaseArgs returns it only with dir set, and
// cmdDatabase relies on that.
struct DatabaseArgs {
  Action action = Action::info;
  std::optional<std::filesystem::path> dir;  // check: none means the folder info shows
};

// Collects the words that are not options, then reads the first as the action and the second as
// the folder. Counting them at the end lets options be refused wherever they stand before "--".
Result<DatabaseArgs> parseDatabaseArgs(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  OptionWalk walk;
  for (const std::string& arg : args) {
    if (walk.endsOptions(arg)) continue;
    // Empty after "--", so "check -- -old" gives the words "check" and "-old", and a folder may
    // start with a dash.
    const std::string_view option = walk.option(arg);
    if (option.size() > 1 && option[0] == '-') {
      return tavo::fail("unknown option '" + arg + "' (see tavo database --help)");
    } else {
      words.push_back(arg);
    }
  }
  // With no words the action is empty, matches nothing below and ends in the usage message.
  const std::string action = words.empty() ? "" : words[0];
  DatabaseArgs a;
  // "info" with a further word fails this test and also ends in the usage message at the bottom.
  if (action == "info" && words.size() == 1) return a;
  if (action == "check" || action == "install") {
    a.action = action == "check" ? Action::check : Action::install;
    if (words.size() > 2) return tavo::fail(action + " takes one folder (see tavo database --help)");
    if (words.size() == 2) {
      // An empty folder name is refused rather than treated as absent, since for check an absent
      // folder means the one the lookup finds.
      if (words[1].empty()) return tavo::fail(action + " needs a folder name, not an empty one");
      a.dir = words[1];
    }
    if (a.action == Action::install && !a.dir)
      return tavo::fail("install needs one folder (see tavo database --help)");
    return a;
  }
  return tavo::fail("database needs info, check [DIR] or install DIR (see tavo database --help)");
}

// A given folder is checked without any lookup. File lines go to standard output and problems to
// standard error, so the two can be read apart.
int check(const Invocation& inv, const std::optional<std::filesystem::path>& given) {
  std::filesystem::path dir;
  if (given) {
    dir = *given;
  } else {
    const DataLookup found = lookUpData(inv.places);
    if (!found.database) return fail(inv, exitUsage, "no code database found; " + found.triedText());
    dir = found.database->dir;
  }
  // A folder that fails this test is a bad argument and gives 2; damage inside a folder that
  // passes gives 1.
  if (auto folder = checkFolder(dir); !folder) return fail(inv, exitUsage, folder.reason());
  const DatabaseCheck result = checkDatabase(dir);
  printFiles(*inv.out, result);
  return reportProblems(inv, result);
}

// Every refusal comes before installDatabase is called: the source folder, then the target, then
// the contents. A database that is not whole therefore never reaches the copy.
int install(const Invocation& inv, const std::filesystem::path& source) {
  if (auto folder = checkFolder(source); !folder) return fail(inv, exitUsage, folder.reason());
  // Depends on the places in the invocation, and is empty when they name no folder to install
  // into.
  const std::filesystem::path target = userDataFolder(inv.places);
  if (target.empty())
    return fail(inv, exitUsage, "neither $XDG_DATA_HOME nor $HOME names a folder to install into");
  const DatabaseCheck result = checkDatabase(source);
  if (!result.sound()) {
    // Its return value is not needed: the fail below ends with the same code, after the single
    // problems have been listed.
    reportProblems(inv, result);
    // The path is passed unescaped because fail escapes the whole message; using field here would
    // escape backslashes twice.
    return fail(inv, exitFailed, "nothing installed: " + source.string() + " does not hold a whole database");
  }
  const auto installed = installDatabase(source, target);
  if (!installed) return fail(inv, exitFailed, "nothing installed: " + installed.reason());
  *inv.out << "installed\t" << field(installed->folder) << '\n';
  for (const auto& name : installed->files) *inv.out << "file\t" << name << '\n';
  // Files left as they were are reported but do not change the exit code, which stays 0. The
  // prefix is written by hand since there is no code to return, and the text is escaped as in
  // fail.
  for (const auto& kept : installed->keptAsTheyWere) *inv.err << "tavo: " << escapedForTerminal(kept) << '\n';
  return exitOk;
}

}  // namespace

// Answers help first, then parses everything before any action runs, so a bad argument never
// starts an install.
int cmdDatabase(const Invocation& inv) {
  if (wantsHelp(inv.args)) {
    *inv.out << databaseHelp;
    return exitOk;
  }
  const auto a = parseDatabaseArgs(inv.args);
  if (!a) return fail(inv, exitUsage, a.reason());
  switch (a->action) {
    case Action::info:
      return info(inv);
    case Action::check:
      return check(inv, a->dir);
    case Action::install:
      // dir is set here, because parseDatabaseArgs refuses install without a folder.
      return install(inv, *a->dir);
  }
  // Not reached with the three actions above; it gives the function a value on every path.
  return exitUsage;
}

}  // namespace tavo::cli
