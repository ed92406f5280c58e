// The factories' stand-in choices; the real backends are never opened here.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/hid/hid_factory.h"
#include "platform/hid/simulated_hid.h"
#include "platform/sound/sound_factory.h"

namespace {

TEST(Factories, SimulatedInterfaceWhenAsked) {
  ::setenv("TAVO_INTERFACE", "simulated", 1);
  const auto layer = tavo::hid::makeHidLayer();
  ::unsetenv("TAVO_INTERFACE");
  ASSERT_NE(dynamic_cast<tavo::hid::SimulatedHid*>(layer.get()), nullptr);
  const auto paths = layer->listInterfaces();
  ASSERT_EQ(paths.size(), 1u);
  const tavo::hid::Handle h = layer->open(paths[0], tavo::hid::OpenMode::plain);
  const auto attributes = layer->attributes(h);
  ASSERT_TRUE(attributes);
  EXPECT_EQ(attributes->vendorId, 0x04D8);
  EXPECT_EQ(attributes->productId, 0x2953);
  EXPECT_EQ(attributes->release, 0x0101);
}

TEST(Factories, NoDeviceAtAllWhenTheInterfaceIsNone) {
  ::setenv("TAVO_INTERFACE", "none", 1);
  const auto layer = tavo::hid::makeHidLayer();
  ::unsetenv("TAVO_INTERFACE");
  ASSERT_NE(dynamic_cast<tavo::hid::SimulatedHid*>(layer.get()), nullptr);
  EXPECT_TRUE(layer->listInterfaces().empty());
}

TEST(Factories, SilentOutputWhenAudioIsNone) {
  ::setenv("TAVO_AUDIO", "none", 1);
  const auto output = tavo::sound::makeSoundOutput();
  EXPECT_NE(dynamic_cast<tavo::sound::SilentOutput*>(output.get()), nullptr);
}

}  // namespace
