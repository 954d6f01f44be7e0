// The watch buttons look unavailable while no rewarded advertisement is
// ready and come back when the service says one is, with or without a tap.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/puzzle/HintPopup.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/CoinsPopup.h"
#include "game/rewards/WatchAdLook.h"
#include "platform/Services.h"
#include "platform/ads/FakeAdsService.h"

namespace {

using puzzletest::Level;
using puzzletest::PuzzleScreen;

// The fake service is in place before the screen is built.
struct Ads {
  Ads() { platform::Services::SetAds(&service); }
  ~Ads() { platform::Services::SetAds(nullptr); }
  platform::FakeAdsService service;
};

struct WatchCase {
  const char* name;
  // Opens the popup and returns its watch button.
  std::function<engine::Button*(PuzzleScreen&)> open;
};

void PrintTo(const WatchCase& row, std::ostream* out) { *out << row.name; }

class WatchAdLookTest : public ::testing::TestWithParam<WatchCase> {
 protected:
  Ads ads;
  PuzzleScreen puzzle{{Level{"sun"}}};
};

TEST_P(WatchAdLookTest, TheLookFollowsReadinessAndATapStaysWhatItWas) {
  puzzle.Settle();
  engine::Button* watch = GetParam().open(puzzle);
  ASSERT_NE(watch, nullptr);
  puzzle.harness.Step();
  auto* look = watch->Owner()->GetComponent<game::WatchAdLook>();
  ASSERT_NE(look, nullptr);
  EXPECT_FALSE(look->LooksReady());
  EXPECT_TRUE(look->notReady->ActiveSelf());
  EXPECT_EQ(look->face->color, look->waitingFaceColor);

  // Not ready: the tap still goes to the dispatcher, which drops it.
  EXPECT_TRUE(watch->Interactable());
  puzzle.Tap(watch->Owner());
  EXPECT_TRUE(ads.service.shows.empty());

  // Ready without any touch: the look changes and a frame is asked for.
  puzzle.harness.RunFor(1);
  ads.service.SetReady(game::AdsController::kRewardedPlacement, true);
  EXPECT_LE(puzzle.harness.Engine().NextFrameDue(), puzzle.harness.Engine().Time());
  EXPECT_TRUE(look->LooksReady());
  EXPECT_FALSE(look->notReady->ActiveSelf());
  EXPECT_NE(look->face->color, look->waitingFaceColor);

  // Gone again (shown elsewhere): the next frame sees it.
  ads.service.SetReady(game::AdsController::kRewardedPlacement, false);
  puzzle.harness.Step();
  EXPECT_FALSE(look->LooksReady());
}

INSTANTIATE_TEST_SUITE_P(
    Popups, WatchAdLookTest,
    ::testing::Values(WatchCase{"HintPopup",
                                [](PuzzleScreen& puzzle) {
                                  puzzle.Tap(puzzle.screen->buttons[2]->Owner());
                                  return puzzle.screen->hintsPanel->GetComponent<game::HintPopup>()->watchAd.Get();
                                }},
                      WatchCase{"EarnCoinsPopup", [](PuzzleScreen& puzzle) {
                                  puzzle.Tap(puzzle.screen->earnCoins->Owner());
                                  return puzzle.screen->earnCoinsPanel->GetComponent<game::CoinsPopup>()->watchAd.Get();
                                }}));

}  // namespace
