// The feature block: its default and its timer field.
#include "builder/image_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using tavo::FeatureBlock;

FeatureBlock withTimerBytes(std::uint8_t low, std::uint8_t high) {
  FeatureBlock block = tavo::defaultFeatureBlock();
  block[1] = low;
  block[2] = high;
  return block;
}

TEST(FeatureBlock, DefaultHasNoFeatureAndNoTimer) {
  const FeatureBlock block = tavo::defaultFeatureBlock();
  EXPECT_EQ(block, (FeatureBlock{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_FALSE(tavo::hasTimer(block));
}

TEST(FeatureBlock, TimerTimes24LowByteFirst) {
  struct Case {
    int timer;
    std::uint8_t low, high;
  };
  const Case cases[] = {{1, 24, 0}, {10, 0xF0, 0x00}, {200, 0xC0, 0x12}, {254, 0xD0, 0x17}};
  for (const auto& c : cases) {
    FeatureBlock block = tavo::defaultFeatureBlock();
    tavo::setTimer(block, c.timer);
    EXPECT_EQ(block[1], c.low) << c.timer;
    EXPECT_EQ(block[2], c.high) << c.timer;
    EXPECT_EQ(Bytes(block.begin() + 3, block.end()), Bytes(9, 0xFF)) << c.timer;
    EXPECT_TRUE(tavo::hasTimer(block)) << c.timer;
  }
}

TEST(FeatureBlock, OnlyBothTimerBytes0xFFMeanNoTimer) {
  EXPECT_TRUE(tavo::hasTimer(withTimerBytes(0xFF, 0x00)));
  EXPECT_TRUE(tavo::hasTimer(withTimerBytes(0x00, 0xFF)));
  EXPECT_FALSE(tavo::hasTimer(withTimerBytes(0xFF, 0xFF)));
  EXPECT_EQ(tavo::timerOf(withTimerBytes(0xF0, 0x00)), 10);
  EXPECT_EQ(tavo::timerOf(withTimerBytes(0xFF, 0xFF)), 0);
}

}  // namespace
