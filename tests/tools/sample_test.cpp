// The sample database in data/ (the code files made to be refused in
// tests/data/): exactly what tavo-makedb --sample writes, and
// something worth showing.
#include "gen_support.h"

#include "database/brand_search.h"
#include "database/brand_table.h"
#include "database/model_records.h"
#include "database/model_search.h"
#include "tools/makedb/makedb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace {

const std::filesystem::path sampleDir = std::filesystem::path(TAVO_SOURCE_DIR) / "data";
// The code files made to be refused are kept with the tests, out of the data
// folder that is installed.
const std::filesystem::path refusedDir = std::filesystem::path(TAVO_SOURCE_DIR) / "tests" / "data";

// Where the generated file name is committed.
std::filesystem::path committedPath(const tavo::gen::Database& db, const std::string& name) {
  // The names in db.files carry the folder, those in the plan do not, so the folder is put in
  // front before comparing. A table such as zelr1.dat matches no code file and falls through to
  // the data folder.
  for (const auto& f : db.plan.codeFiles)
    if (f.fault != tavo::gen::Fault::none && name == std::string(tavo::gen::codeFolder) + "/" + f.name)
      return refusedDir / name;
  return sampleDir / name;
}

std::vector<std::uint8_t> readAll(const std::filesystem::path& p) {
  // Binary mode keeps the "\r\n" of the tables as they are on every platform. A file that cannot
  // be opened reads as empty, which is why the caller first asserts that the committed one exists.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> codeFilesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  // Throws if the folder is missing, which fails the test. The set makes the order of the listing
  // irrelevant.
  for (const auto& e : std::filesystem::directory_iterator(dir / tavo::gen::codeFolder))
    if (e.path().extension() == ".zel") names.insert(e.path().filename().string());
  return names;
}

// Compares three things: the committed files, what the program writes, and what the generator
// returns in this process. A difference in the first means stale data, one in the second that the
// program and the library disagree.
TEST(SampleDatabase, CommittedFilesAreWhatTheGeneratorWrites) {
  const gentest::ScratchDir scratch;
  const auto out = scratch.path() / "sample";
  const auto run = gentest::runMakedb({"--sample", out.string()}, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto db = tavo::gen::generateDatabase(tavo::gen::sampleOptions());
  for (const auto& f : db.files) {
    SCOPED_TRACE(f.name);
    const auto committed = committedPath(db, f.name);
    ASSERT_TRUE(std::filesystem::exists(committed)) << "run: tavo-makedb --sample data";
    // Compared inside EXPECT_TRUE so that a difference does not print whole files.
    EXPECT_TRUE(readAll(committed) == readAll(out / f.name));
    EXPECT_TRUE(readAll(out / f.name) == f.bytes);
  }
  // The loop above finds files that are missing or changed; this finds committed code files that
  // the generator no longer makes. The program writes good and refused ones into one folder, so
  // the two committed folders are merged first.
  auto committedCodeFiles = codeFilesIn(sampleDir);
  committedCodeFiles.merge(codeFilesIn(refusedDir));
  EXPECT_EQ(committedCodeFiles, codeFilesIn(out));
}

class SampleSearch : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the tests can rely on a loaded
  // brand table.
  void SetUp() override {
    auto read = tavo::loadBrandTable(sampleDir);
    ASSERT_EQ(problemOf(read), tavo::DataFileProblem::none);
    brands = std::move(read).value();
    models = readAll(sampleDir / "zelr1.dat");
  }
  std::vector<std::string> candidates(std::string_view typed) {
    // EXPECT, since ASSERT cannot be used in a function that returns a value. After a failed
    // search the list stays empty and the caller's checks fail as well.
    const auto result = tavo::searchBrand(sampleDir, brands, typed);
    EXPECT_EQ(problemOf(result), tavo::DataFileProblem::none);
    std::vector<std::string> names;
    if (result)
      for (const auto& c : result->candidates) names.push_back(c.name);
    return names;
  }
  tavo::BrandTable brands;
  std::vector<std::uint8_t> models;
};

TEST_F(SampleSearch, HasEnoughBrandsForEveryRegionOfTheModelTable) {
  EXPECT_GE(brands.brandCount, 300);
  EXPECT_GE(gentest::modelCount(models), 2000);
}

TEST_F(SampleSearch, NearTwinBrandsAreOffered) {
  const struct {
    const char* typed;
    std::vector<std::string> offered;
  } cases[] = {
      {"MIRADYN", {"MIRADYNE", "MIRADINE"}},
      {"VOLTREKS", {"VOLTREX"}},
      {"VOLTRE", {"VOLTREX", "VOLTRAX", "VOLTREC"}},
  };
  // Only the presence of each wanted name is checked: the order and further candidates are left
  // open.
  for (const auto& c : cases) {
    const auto names = candidates(c.typed);
    for (const auto& want : c.offered)
      EXPECT_NE(std::ranges::find(names, want), names.end()) << c.typed << " should offer " << want;
  }
}

TEST_F(SampleSearch, DuplicatedBrandNameHitsTheLaterRecord) {
  const auto found = tavo::searchBrand(sampleDir, brands, "aldora");
  ASSERT_EQ(problemOf(found), tavo::DataFileProblem::none);
  const tavo::BrandSearchResult& result = *found;
  // Checked before std::get, which throws if the variant holds something else.
  ASSERT_TRUE(result.brand && std::holds_alternative<tavo::OneBrand>(*result.brand));
  const std::int32_t brandNumber = std::get<tavo::OneBrand>(*result.brand).brandNumber;
  EXPECT_EQ(std::ranges::count(brands.brandNames, std::string("ALDORA")), 2);
  EXPECT_EQ(brands.brandNames[static_cast<std::size_t>(brandNumber) - 1], "ALDORA");
  // Brand numbers count from 1, and find stops at the first twin. With twins at indexes 4 and 9
  // the first is brand 5, and only brand 10 passes.
  EXPECT_GT(brandNumber, static_cast<std::int32_t>(std::ranges::find(brands.brandNames, "ALDORA") -
                                                   brands.brandNames.begin()) +
                             1);
}

TEST_F(SampleSearch, BigBrandFillsTheModelListAndLinkedBrandsJoin) {
  const auto kelstronFound = tavo::searchBrand(sampleDir, brands, "KELSTRON");
  ASSERT_EQ(problemOf(kelstronFound), tavo::DataFileProblem::none);
  const tavo::BrandSearchResult& kelstron = *kelstronFound;
  ASSERT_TRUE(kelstron.brand);
  const auto kelstronBrand = std::get<tavo::OneBrand>(*kelstron.brand);
  const auto full = tavo::searchModels(models, "KL", kelstronBrand, brands.brandCount);
  EXPECT_EQ(full.list.size(), 200u);

  // KELSTRON HOME ELECTRONIC is linked to KELSTRON: its search lists both brands.
  const auto homeFound = tavo::searchBrand(sampleDir, brands, "KELSTRON HOME ELECTRONIC");
  ASSERT_EQ(problemOf(homeFound), tavo::DataFileProblem::none);
  const tavo::BrandSearchResult& home = *homeFound;
  ASSERT_TRUE(home.brand);
  // The link is the other brand's number, so it can be compared with the one found by name.
  ASSERT_EQ(std::get<tavo::OneBrand>(*home.brand).linkedBrand, kelstronBrand.brandNumber);
  const auto both = tavo::searchModels(models, "KL", *home.brand, brands.brandCount);
  std::set<std::int32_t> brandsListed;
  // A list entry gives only a record number here, so the brand is read back from the model record
  // itself.
  for (const auto& e : both.list)
    brandsListed.insert(tavo::modelBrandNumber(gentest::modelRecord(models, e.record)));
  EXPECT_TRUE(brandsListed.contains(kelstronBrand.brandNumber));
}

}  // namespace
