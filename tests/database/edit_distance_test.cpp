// Edit distance: the rules of the brand and model searches, and the fast
// method against the plain table on random texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "database/edit_distance.h"

namespace {

TEST(EditDistance, Rules) {
  struct Case {
    const char* a;
    const char* b;
    std::int16_t distance;
  };
  const Case cases[] = {
      {"", "ABCDE", 5},    {"ABCDE", "", 5},    {"sony", "SONY", 0}, {"FLAW", "LAWN", 2},
      {"SONY", "SONY", 0}, {"SONY", "SONI", 1}, {"AB", "BA", 2},     {"KITTEN", "SITTING", 3},
      {"Ab", "aB", 0},     {"A", "b", 1},       {"ABC", "abd", 3},  // case counts unless all equal
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavo::editDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(tavo::EditDistanceFrom(c.a)(c.b), c.distance) << c.a << " / " << c.b;
  }
}

// The textbook table, every cell.
int tableDistance(const std::string& a, const std::string& b) {
  std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j)
      d[i][j] =
          std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
  return d[a.size()][b.size()];
}

TEST(EditDistance, MatchesThePlainTableOnRandomTexts) {
  std::mt19937 random(11);
  // Few letters make many equal characters; lengths cross the 64-character word.
  const std::string letters = "ABC-1";
  auto text = [&](std::size_t maxLength) {
    std::string s(random() % (maxLength + 1), ' ');
    for (char& c : s) c = letters[random() % letters.size()];
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::size_t maxLength = round < 2500 ? 12 : 90;
    const std::string a = text(maxLength);
    const std::string b = text(maxLength);
    const int expected = tableDistance(a, b);
    ASSERT_EQ(tavo::editDistance(a, b), expected) << a << " / " << b;
    ASSERT_EQ(tavo::EditDistanceFrom(a)(b), expected) << a << " / " << b;
  }
}

}  // namespace
