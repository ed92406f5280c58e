// The factories' stand-in choices; the real backends are never opened here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/hid/hid_factory.h"
#include "platform/hid/simulated_hid.h"
#include "platform/sound/sound_factory.h"
#include "tests/support/scoped_variable.h"

namespace {

using tavo::test::ScopedVariable;

TEST(Factories, SimulatedInterfaceWhenAsked) {
  // The variable lives only inside the lambda: the layer is made under it, then listed, opened and
  // asked for its attributes once that scope has ended.
  const auto layer = [] {
    const ScopedVariable simulated("TAVO_INTERFACE", "simulated");
    return tavo::hid::makeHidLayer();
  }();
  ASSERT_NE(dynamic_cast<tavo::hid::SimulatedHid*>(layer.get()), nullptr);
  const auto paths = layer->listInterfaces();
  ASSERT_EQ(paths.size(), 1u);
  const tavo::hid::Handle h = layer->open(paths[0]);
  const auto attributes = layer->attributes(h);
  ASSERT_TRUE(attributes);
  EXPECT_EQ(attributes->vendorId, 0x04D8);
  EXPECT_EQ(attributes->productId, 0x2953);
  EXPECT_EQ(attributes->release, 0x0101);
}

TEST(Factories, NoDeviceAtAllWhenTheInterfaceIsNone) {
  const ScopedVariable none("TAVO_INTERFACE", "none");
  const auto layer = tavo::hid::makeHidLayer();
  ASSERT_NE(dynamic_cast<tavo::hid::SimulatedHid*>(layer.get()), nullptr);
  // The class alone can't tell this case from "simulated", since both settings give a
  // SimulatedHid; the empty list is what sets "none" apart.
  EXPECT_TRUE(layer->listInterfaces().empty());
}

TEST(Factories, SilentOutputWhenAudioIsNone) {
  const ScopedVariable none("TAVO_AUDIO", "none");
  // The failing-output test below passes the same device name, so it is TAVO_AUDIO and not the
  // device that picks silence here.
  const auto output = tavo::sound::makeSoundOutput("no-such-device-of-tavo");
  EXPECT_NE(dynamic_cast<tavo::sound::SilentOutput*>(output.get()), nullptr);
}

// No device: playing fails, so that a transfer sound is never taken for played.
TEST(Factories, FailingOutputWhenNoDeviceOpens) {
  const auto output = [] {
    const ScopedVariable unset("TAVO_AUDIO", std::nullopt);
    return tavo::sound::makeSoundOutput("no-such-device-of-tavo");
  }();
  // openAlsaOutput gives a null pointer for this device name, while the factory still hands out an
  // object, which callers can use without a null check and which then reports the failure through
  // playAndWait.
  ASSERT_NE(output, nullptr);
  const std::vector<std::uint8_t> wav(64, 0x80);
  EXPECT_FALSE(output->playAndWait(wav, {}));
}

}  // namespace
