// The step table: a row for every step, and every move leads to a step that has one.
#include "shell/step_table.h"

#include <gtest/gtest.h>

#include <set>

namespace tavo {
namespace {

TEST(StepTable, EveryStepHasOneRowAndEveryMoveLeadsToOne) {
  std::set<Step> seen;
  for (const StepRow& row : stepRows()) {
    EXPECT_TRUE(seen.insert(row.step).second) << "two rows for step " << static_cast<int>(row.step);
    EXPECT_EQ(row.screen != nullptr, row.opens == Opens::screen) << static_cast<int>(row.step);
    std::set<StepEvent> events;
    for (const Move& move : row.moves) {
      if (move.event == StepEvent::none) continue;
      EXPECT_TRUE(events.insert(move.event).second)
          << "an event twice at step " << static_cast<int>(row.step);
      EXPECT_EQ(moveFor(row.step, move.event), &move);
    }
    // Back by road needs the three ways back.
    if (row.backByRoad) {
      for (StepEvent back : {StepEvent::back, StepEvent::trialBack, StepEvent::serviceBack})
        EXPECT_NE(moveFor(row.step, back), nullptr) << static_cast<int>(row.step);
    }
  }
  EXPECT_EQ(seen.size(), stepRows().size());
  for (const StepRow& row : stepRows())
    for (const Move& move : row.moves)
      if (move.event != StepEvent::none) {
        EXPECT_TRUE(seen.count(move.to)) << static_cast<int>(move.to);
      }
  EXPECT_EQ(moveFor(Step::welcome, StepEvent::none), nullptr);
}

}  // namespace
}  // namespace tavo
