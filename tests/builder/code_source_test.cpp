// Where a typed number enters: a code number, its code source, a timer value.
#include <gtest/gtest.h>

#include <optional>

#include "builder/code_source.h"
#include "builder/image_format.h"
#include "builder/timer_value.h"

namespace {

using tavo::CodeFile;
using tavo::CodeNumber;
using tavo::DatabaseCodeSet;

TEST(CodeNumberEntry, OnlyOneTo32767IsACodeNumber) {
  const struct {
    long typed;
    bool taken;
  } cases[] = {{0, false},   {-1, false},   {1, true},      {3999, true},      {4000, true},
               {4095, true}, {32767, true}, {32768, false}, {65536 + 7, false}};
  for (const auto& c : cases) {
    const auto number = CodeNumber::of(c.typed);
    ASSERT_EQ(number.has_value(), c.taken) << c.typed;
    if (number) {
      EXPECT_EQ(number->value(), c.typed);
    }
  }
}

TEST(CodeNumberEntry, FourThousandIsACodeFileAndNoOtherNumberIs) {
  for (const long typed : {1L, 3999L, 4001L, 4095L, 32767L}) {
    const tavo::CodeSource source = tavo::codeSourceOf(*CodeNumber::of(typed));
    const auto* set = std::get_if<DatabaseCodeSet>(&source);
    ASSERT_NE(set, nullptr) << typed;
    EXPECT_EQ(set->codeNumber().value(), typed);
    EXPECT_EQ(tavo::codeNumberOf(source), typed);
  }
  const tavo::CodeSource file = tavo::codeSourceOf(*CodeNumber::of(4000));
  EXPECT_EQ(file, tavo::CodeSource{CodeFile{}}) << "a code file, none named";
  EXPECT_EQ(tavo::codeNumberOf(file), tavo::codeFileNumber);
  EXPECT_EQ(tavo::codeNumberOf(CodeFile{"/tmp/set.zel"}), tavo::codeFileNumber);
}

TEST(TimerEntry, OneTo254) {
  const struct {
    long typed;
    bool taken;
  } cases[] = {{0, false}, {-3, false}, {1, true}, {120, true}, {254, true}, {255, false}, {32767, false}};
  for (const auto& c : cases) {
    const auto timer = tavo::TimerValue::of(c.typed);
    ASSERT_EQ(timer.has_value(), c.taken) << c.typed;
    if (timer) {
      EXPECT_EQ(timer->value(), c.typed);
    }
  }
}

}  // namespace
