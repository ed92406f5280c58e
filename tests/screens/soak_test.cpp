// A thousand USB transfers and two hundred sound transfers in one window: every
// result right, and the process holds as many files and as much memory at the
// end as after the first ten. TAVO_SOAK=short runs a tenth of them (the
// sanitizer build does).
#include "tests/support/soak_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace tavo::testing {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVO_UNDER_ASAN 1
#endif
#endif

namespace {

int transfersFor(Route route) {
  const char* mode = std::getenv("TAVO_SOAK");
  const bool shortRun = mode != nullptr && std::string_view(mode) == "short";
  const int full = route == Route::usb ? 1000 : 200;
  return shortRun ? full / 10 : full;
}

// Resident memory may move by a few pages as the allocator settles; a leak of
// even a byte a transfer would pass this over a thousand transfers, so the
// bound is what the soak can tell: 64 bytes a transfer.
std::size_t allowedGrowthKiB(int transfers) { return 64 * static_cast<std::size_t>(transfers) / 1024 + 16; }

class Soak : public ::testing::TestWithParam<Route> {};

TEST_P(Soak, ManyTransfersInARowHoldNothingMore) {
  const Route route = GetParam();
  const int transfers = transfersFor(route);
  SoakWindow window(route);
  ASSERT_TRUE(window.ready());
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(window.transfer()) << "transfer " << i;
  const ProcessUse early = processUse();
  for (int i = 10; i < transfers; ++i) ASSERT_TRUE(window.transfer()) << "transfer " << i;
  const ProcessUse late = processUse();
  EXPECT_EQ(late.openFiles, early.openFiles);
#if !defined(__SANITIZE_ADDRESS__) && !defined(TAVO_UNDER_ASAN)
  // AddressSanitizer keeps freed memory in quarantine: resident memory says nothing there.
  EXPECT_LE(late.residentKiB, early.residentKiB + allowedGrowthKiB(transfers))
      << early.residentKiB << " KiB after 10, " << late.residentKiB << " KiB after " << transfers;
#endif
  RecordProperty("resident_kib_after_10", static_cast<int>(early.residentKiB));
  RecordProperty("resident_kib_at_end", static_cast<int>(late.residentKiB));
  RecordProperty("open_files", static_cast<int>(late.openFiles));
}

INSTANTIATE_TEST_SUITE_P(Routes, Soak, ::testing::Values(Route::usb, Route::sound),
                         [](const ::testing::TestParamInfo<Route>& route) {
                           return route.param == Route::usb ? "usb" : "sound";
                         });

}  // namespace
}  // namespace tavo::testing
