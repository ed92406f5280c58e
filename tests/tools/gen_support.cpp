/*
 * Gives the generator tests two things: a way to run tavo-makedb as a separate process and plain
 * views of the generated bytes. A run goes through the shell, with its output caught in files of
 * the scratch folder and read back into a RunResult. The record helpers cut files by fixed record
 * length. Those that return spans copy nothing, so the database or buffer behind them must outlive
 * the result.
 */
#include "gen_support.h"

#include "database/packed_text.h"
#include "database/text_lines.h"

#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gentest {

namespace {

// Binary mode keeps line ends as written. A file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Inside single quotes the shell changes nothing, so only the quote itself needs care: it's
// becomes 'it'\''s'.
std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

RunResult runMakedb(const std::vector<std::string>& args, const ScratchDir& scratch) {
  std::string command = shellQuoted(std::string(TAVO_BIN_DIR) + "/tavo-makedb");
  for (const auto& a : args) command += " " + shellQuoted(a);
  const auto out = scratch.path() / "stdout.txt";
  const auto err = scratch.path() / "stderr.txt";
  // Reading from /dev/null keeps the command from waiting for input.
  command += " >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string()) + " </dev/null";
  const int status = std::system(command.c_str());
  RunResult r;
  // The exit code is defined only after a normal exit; -1 marks everything else.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

std::span<const std::uint8_t, 36> modelRecord(std::span<const std::uint8_t> zelr1, std::int32_t r) {
  // r must lie between 1 and modelCount; record 2 starts at byte 36.
  return zelr1.subspan(static_cast<std::size_t>(r - 1) * 36).first<36>();
}

std::span<const std::uint8_t> fileOf(const tavo::gen::Database& db, std::string_view name) {
  const auto* f = db.find(name);
  // A missing file looks the same as an empty one, so tests that care call find themselves.
  if (f == nullptr) return {};
  return f->bytes;
}

std::map<std::int16_t, std::vector<KeyRecord>> keyRecordsByCode(std::span<const std::uint8_t> zelr22) {
  std::map<std::int16_t, std::vector<KeyRecord>> out;
  for (std::size_t at = 0; at + 13 <= zelr22.size(); at += 13) {
    const auto r = zelr22.subspan(at, 13);
    // The two bytes of each number lie apart in the record and are brought together for
    // bytesToNumber.
    const std::uint8_t number[] = {r[2], r[7]};
    const std::uint8_t recordNumber[] = {r[10], r[5]};
    out[static_cast<std::int16_t>(tavo::bytesToNumber(number))].push_back(
        {r[1], static_cast<std::uint16_t>(tavo::bytesToNumber(recordNumber)), r[12]});
  }
  return out;
}

std::vector<std::vector<std::string>> tableLines(std::span<const std::uint8_t> table) {
  const std::string text(table.begin(), table.end());
  auto lines = tavo::splitLines(text);
  std::vector<std::vector<std::string>> out;
  // Starts at 1 to skip the header line.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields(1);
    for (char c : lines[i]) {
      // Every comma splits, even between quotes, and an empty line yields one empty field.
      if (c == ',')
        fields.emplace_back();
      else if (c != '"' && c != '\'')
        fields.back() += c;
    }
    out.push_back(std::move(fields));
  }
  return out;
}

}  // namespace gentest
