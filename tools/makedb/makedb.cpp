#include "tools/makedb/makedb.h"
#include "core/atomic_file.h"

#include "tools/makedb/brands.h"
#include "tools/makedb/categories.h"
#include "tools/makedb/code_files.h"
#include "tools/makedb/code_sets.h"
#include "tools/makedb/keys.h"
#include "tools/makedb/libraries.h"
#include "tools/makedb/models.h"

#include <system_error>

namespace tavo::gen {

namespace {

std::vector<std::uint8_t> textBytes(const std::string& text) { return {text.begin(), text.end()}; }

// On success error is left as it was, so callers have to go by the return value.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
               std::string& error) {
  const auto written = writeFileAtomically(path, bytes);
  if (!written) error = written.reason();
  return written.ok();
}

}  // namespace

std::string_view faultName(Fault f) {
  // There is no default label, so a compiler can warn when a new Fault has no text here.
  switch (f) {
    case Fault::none:
      return "builds";
    case Fault::noKeyRecords:
      return "no key records";
    case Fault::wrongKeyCount:
      return "wrong key count";
    case Fault::readAsCodeFile:
      return "read as the code file";
    case Fault::badKeyIndex:
      return "key index 0 or above 84";
    case Fault::fileSizeRefused:
      return "file size refused";
    case Fault::codeRecordPastEnd:
      return "code record past the end of zelr4.dat";
    case Fault::tooManyCodeRecords:
      return "more than 6 code records";
    case Fault::tooManyLibraries:
      return "more than 3 libraries";
    case Fault::noCodedKey:
      return "no key with a code";
    case Fault::libraryNotEnabled:
      return "library not enabled";
    case Fault::libraryMissing:
      return "library missing";
    case Fault::timingSetMissing:
      return "timing set missing";
    case Fault::bitPatternMissing:
      return "bit pattern missing";
    case Fault::valueDoesNotFit:
      return "table value does not fit";
  }
  return "unknown";
}

// The values follow the member order of Options: seed, brands, models, codeSets. Reordering those
// members would change the preset without an error.
Options sampleOptions() { return {2004, 320, 4000, 60}; }

std::string checkOptions(const Options& o) {
  if (o.brands < 1 || o.brands > maxBrands) return "brands must be 1 to " + std::to_string(maxBrands);
  if (o.models < 1 || o.models > maxModels) return "models must be 1 to 1000000";
  if (o.codeSets < 1 || o.codeSets > maxCodeSets)
    return "code sets must be 1 to " + std::to_string(maxCodeSets);
  return {};
}

// The match is exact, so a code file needs its "codes/" prefix. The pointer refers into files and
// lasts until that vector changes.
const OutputFile* Database::find(std::string_view name) const {
  for (const auto& f : files)
    if (f.name == name) return &f;
  return nullptr;
}

Database generateDatabase(const Options& o) {
  Database db;
  const LibraryPool libraries = makeLibraries(o.seed, o.codeSets);
  CodeSetTables sets = makeCodeSets(o.seed, o.codeSets, libraries);
  // One key is asked for per five models: 400 models ask for 80.
  const KeyTables keys = makeKeys(o.seed, o.models / 5, sets.plans);
  const auto brands = makeBrands(o.seed, o.brands);

  // modelFile also records the empty and stray-brand record numbers in db.plan.
  db.files.push_back({"zelr1.dat", modelFile(o.seed, o.models, brands, keys, db.plan)});
  db.files.push_back({"zelr2.dat", textBytes(categoryFile())});
  db.files.push_back({"zelr3.dat", brandFile(brands)});
  db.files.push_back({"zelr4.dat", std::move(sets.zelr4)});
  db.files.push_back({"zelr8.dat", keys.zelr8});
  db.files.push_back({"zelr22.dat", std::move(sets.zelr22)});
  db.files.push_back({"newlib.dat", textBytes(libraries.newlib)});
  db.files.push_back({"newzel.lib", textBytes(libraries.newzelLib)});
  db.files.push_back({"newzel.tim", textBytes(libraries.newzelTim)});
  db.files.push_back({"newzel.bit", textBytes(libraries.newzelBit)});
  for (auto& file : makeCodeFiles(o.seed, libraries)) {
    // The name is copied out of the plan here, before the next line moves the plan away.
    db.files.push_back({std::string(codeFolder) + "/" + file.plan.name, std::move(file.bytes)});
    db.plan.codeFiles.push_back(std::move(file.plan));
  }
  // Moved this late because makeKeys reads the same plans above.
  db.plan.codeSets = std::move(sets.plans);
  db.plan.keys = keys.plans;
  return db;
}

bool writeDatabase(const Database& db, const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  // Creates dir as well, being the parent of the code folder. Folders that already exist are no
  // error.
  std::filesystem::create_directories(dir / std::string(codeFolder), ec);
  if (ec) {
    error = "cannot create " + (dir / std::string(codeFolder)).string() + ": " + ec.message();
    return false;
  }
  // Stops at the first failure; files written before it stay in place.
  for (const auto& f : db.files)
    if (!writeFile(dir / f.name, f.bytes, error)) return false;
  return true;
}

}  // namespace tavo::gen
