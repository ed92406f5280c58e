// The details of a selected model.
#include <gtest/gtest.h>

#include "database/category_names.h"
#include "database/model_details.h"
#include "tests/support/search_db.h"

namespace {

// Parses both name tables from small byte buffers, so that a test only has to describe the model
// record itself.
class ModelDetailsTest : public ::testing::Test {
 protected:
  // Packs the model into record bytes first; the named vector keeps them alive while modelDetails
  // reads them through the view.
  tavo::ModelDetails details(const fixture::Model& m) {
    const auto bytes = fixture::modelRecord(m);
    return tavo::modelDetails(tavo::ModelRecordView(bytes.data(), tavo::modelRecordLength), brands,
                              categories);
  }

  // Brand numbers count from 1, so SONY is brand 1 and AIWA brand 2.
  tavo::BrandTable brands = tavo::parseBrandTable(
      fixture::records(std::vector<fixture::Brand>{{"SONY", 0}, {"AIWA", 0}}, fixture::brandRecord));
  // The CR ends the first name. Categories count from 0: TV is 0, SAT is 1.
  std::vector<std::string> categories =
      tavo::parseCategoryNames(fixture::Bytes{'T', 'V', '\r', 'S', 'A', 'T'});
};

TEST_F(ModelDetailsTest, PiecesOfTheRecord) {
  // 128 + 33 gives the same suffix as 33 alone: the top bit does not take part in the letter.
  const auto d = details({"KV-21", 2, 1, 1234, 128 + 33});
  EXPECT_EQ(d.modelKey, 1234);
  EXPECT_EQ(d.brandNumber, 2);
  EXPECT_EQ(d.brandName, "AIWA");
  EXPECT_EQ(d.labelMessage, 11);
  EXPECT_EQ(d.category, 1);
  EXPECT_EQ(d.categoryName, "SAT");
  EXPECT_EQ(d.suffix, "a");
  EXPECT_EQ(d.name, "KV-21");
}

TEST_F(ModelDetailsTest, BrandNameOnlyForAKnownBrand) {
  EXPECT_EQ(details({"M", 1}).brandName, "SONY");
  EXPECT_EQ(details({"M", 0}).brandName, "");
  EXPECT_EQ(details({"M", 3}).brandName, "");
  // 257 has the low byte 1, so reading that byte alone would wrongly give SONY.
  EXPECT_EQ(details({"M", 256 + 1}).brandName, "") << "the high byte counts";
}

TEST_F(ModelDetailsTest, TechnicianViewAddsKeyAndSuffix) {
  struct Case {
    std::uint8_t byte35;
    bool technician;
    const char* line;
  };
  // The values 33 to 58 stand for a to z; 32 and 59, just outside, add no letter. The key 0x1234
  // is shown in decimal, 4660.
  const Case cases[] = {
      {33, true, "SONY 4660a"}, {58, true, "SONY 4660z"},       {32, true, "SONY 4660"},
      {59, true, "SONY 4660"},  {128 + 34, true, "SONY 4660b"}, {33, false, "SONY"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tavo::detailsBrandLine(details({"M", 1, 0, 0x1234, c.byte35}), c.technician), c.line)
        << int{c.byte35} << (c.technician ? " technician" : "");
}

TEST_F(ModelDetailsTest, WholeText) {
  const auto d = details({"KV-21", 1, 0, 7, 0});
  EXPECT_EQ(tavo::modelDetailsText(d, false, "Category: "), "SONY\r\nCategory: TV\r\nKV-21");
  EXPECT_EQ(tavo::modelDetailsText(d, true, "L"), "SONY 7\r\nLTV\r\nKV-21");
}

}  // namespace
