// The ads dispatcher on the puzzle screen with a scripted advertising
// service: what each reason pays when a show ends, the banner's show and
// hide points and the interstitials between levels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../puzzle/PuzzleScreen.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/data/GameSettings.h"
#include "game/puzzle/HintPopup.h"
#include "game/puzzle/LevelCompletePanel.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/UIManager.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/CoinsPopup.h"
#include "game/screens/StaticBehaviors.h"
#include "platform/Services.h"
#include "platform/ads/FakeAdsService.h"

namespace game {
namespace {

using platform::ShowResult;
using puzzletest::Level;
using puzzletest::PuzzleScreen;

// The fakes are registered before a screen exists, and opening it is a separate step, so a test
// can first set the settings and decide which advertisements are ready. The fakes are members and
// outlive the screen.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    platform::Services::SetAds(&ads);
    platform::Services::SetRewardedAdLoader(&loader);
  }
  // The screen goes first, while both services are still registered, so nothing in it can reach
  // for a service that has been taken away. The settings are emptied for the next test.
  ~AdsTest() override {
    puzzle.reset();
    platform::Services::SetRewardedAdLoader(nullptr);
    platform::Services::SetAds(nullptr);
    GameSettings::Set({});
  }

  // Waits until the tiles have made their entrance before it returns, since taps need free tiles.
  // Hints are counted from this point on.
  void Open(std::vector<Level> levels = {Level{"sun"}}) {
    puzzle = std::make_unique<PuzzleScreen>(std::move(levels));
    puzzle->Settle();
    hintsUsed = 0;
    hintListener = UIManager::OnHintUsed.Subscribe([this](int, std::vector<int>) { ++hintsUsed; });
  }
  // With a result set, a show ends by itself with that result. Without one it stays open until the
  // test calls Finish.
  void ReadyWith(std::optional<ShowResult> result) {
    ads.SetAllReady(true);
    ads.autoResult = result;
  }
  // Asks for the current instance and not for puzzle->screen, which is set once and goes stale
  // when a test loads a scene again.
  UIManager* Screen() { return UIManager::Instance(); }
  AdsManager* Ads() { return AdsManager::Instance(); }
  int Coins() { return puzzle->hub->GetCoinsCount(); }
  HintPopup* Popup() { return Screen()->hintsPanel->GetComponent<HintPopup>(); }
  // Opens the hint popup for `hint` and presses its advertisement button.
  void WatchForHint(int hint) {
    // The number is the index of the hint's button: 0 solves, 1 removes letters, 2 reveals one.
    // The reasons for a show use the same values, so the hint can be cast to AdCallType.
    puzzle->Tap(Screen()->buttons[static_cast<size_t>(hint)]->Owner());
    ASSERT_TRUE(Screen()->hintsPanel->ActiveSelf());
    puzzle->Tap(Popup()->watchAd->Owner());
  }
  // A tile that cannot be pressed is out of play, for whatever reason, so tests compare the count
  // before and after an action instead of expecting a fixed number.
  int TilesOutOfPlay() {
    int n = 0;
    for (Letter* tile : puzzle->Tiles()) n += tile->GetButton()->Interactable() ? 0 : 1;
    return n;
  }
  // The letters are tapped in the order of the answer. The long wait matters to callers that read
  // the coins next: a flight still under way would blur their sums.
  void Solve(const std::vector<std::string>& letters) {
    puzzle->TapTiles(letters);
    puzzle->harness.RunFor(6);  // the completion and its coin flight
  }

  platform::FakeAdsService ads;
  platform::FakeRewardedAdLoader loader;
  std::unique_ptr<PuzzleScreen> puzzle;
  int hintsUsed = 0;
  engine::Connection hintListener;
};

TEST_F(AdsTest, TheServiceIsInitialisedOnceWithTheSettings) {
  GameSettings::Set({{"ads", {{"gameId", "g-4711"}, {"isTestAd", true}, {"chestAd", "chest"}}}});
  ReadyWith(ShowResult::Finished);
  Open();
  EXPECT_EQ(ads.initializeCalls, 1);
  EXPECT_EQ(ads.gameId, "g-4711");
  EXPECT_TRUE(ads.testMode);
  EXPECT_EQ(ads.ListenerCount(), 1u);
  // Loading the puzzle scene twice more must not add a second manager, listener or initialisation:
  // the counts below stay at 1.
  for (int visit = 0; visit < 2; ++visit) {
    puzzle->harness.LoadScene("GameScene");
    puzzle->harness.Step(2);
  }
  EXPECT_EQ(engine::Object::FindObjectsOfType<AdsManager>().size(), 1u);
  EXPECT_EQ(engine::Object::FindObjectsOfType<AdsController>().size(), 1u);
  EXPECT_EQ(ads.initializeCalls, 1);
  EXPECT_EQ(ads.ListenerCount(), 1u);
  Ads()->ShowRewardVideoAd(AdCallType::EARN_COINS);
  // The chestAd setting names the placement of rewarded shows. Tests that leave it out see
  // "rewardedVideo" instead.
  EXPECT_EQ(ads.shows, std::vector<std::string>{"chest"});
}

struct HintCase {
  const char* name;
  int hint;
  ShowResult result;
};

class AdsHintTest : public AdsTest, public ::testing::WithParamInterface<HintCase> {};

// Skipped and failed shows pay like finished ones.
TEST_P(AdsHintTest, AWatchedAdvertisementPaysTheHintWithoutCoins) {
  const HintCase& c = GetParam();
  ReadyWith(c.result);
  Open({Level{"sunflower"}});
  // Coins and tiles are read before the show, so that the checks below measure what the
  // advertisement alone changed.
  const int coins = Coins();
  const int outOfPlay = TilesOutOfPlay();
  WatchForHint(c.hint);
  puzzle->harness.RunFor(2);

  EXPECT_EQ(ads.shows, std::vector<std::string>{"rewardedVideo"});
  EXPECT_EQ(Ads()->adType, static_cast<AdCallType>(c.hint));
  EXPECT_FALSE(Screen()->hintsPanel->ActiveSelf());
  EXPECT_EQ(Coins(), coins);
  // A hint paid by an advertisement does not raise OnHintUsed, and the balance stays as it was.
  EXPECT_EQ(hintsUsed, 0);
  EXPECT_EQ(loader.loads, 1);
  const std::string row = puzzle->Row();
  // Each hint is told by its trace on the board. Hints 1 and 2 must also leave the saved state
  // alone: the removal button stays usable and neither the removal nor the revealed letter is
  // stored.
  switch (c.hint) {
    case 0:
      EXPECT_EQ(row, "SUNFLOWER");
      EXPECT_TRUE(Screen()->IsLevelCompleted());
      break;
    case 1:
      EXPECT_GT(TilesOutOfPlay(), outOfPlay);
      EXPECT_TRUE(Screen()->buttons[1]->Interactable());
      EXPECT_FALSE(puzzle->hub->SaveInstance()->GetDirectoryState("test")->isLettersRemoved);
      break;
    case 2:
      // One of the nine cells of "sunflower" is filled, which leaves eight dots.
      EXPECT_EQ(std::count(row.begin(), row.end(), '.'), 8);
      EXPECT_FALSE(puzzle->hub->SaveInstance()->GetDirectoryState("test")->HasRevealedLetters());
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Hints, AdsHintTest,
                         ::testing::Values(HintCase{"Solve", 0, ShowResult::Finished},
                                           HintCase{"SolveSkipped", 0, ShowResult::Skipped},
                                           HintCase{"RemoveLetters", 1, ShowResult::Finished},
                                           HintCase{"RemoveLettersFailed", 1, ShowResult::Failed},
                                           HintCase{"RevealLetter", 2, ShowResult::Finished},
                                           HintCase{"RevealLetterSkipped", 2, ShowResult::Skipped}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(AdsTest, NoReadyAdvertisementChangesNothingButTheReason) {
  Open({Level{"sunflower"}});
  const int coins = Coins();
  WatchForHint(2);
  puzzle->harness.RunFor(1);
  EXPECT_TRUE(ads.shows.empty());
  // The reason is stored before readiness is known, so it changes even though no show starts.
  EXPECT_EQ(Ads()->adType, AdCallType::REVEAL_LETTER);
  EXPECT_TRUE(Screen()->hintsPanel->ActiveSelf());
  EXPECT_EQ(puzzle->Row(), ".........");
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(loader.loads, 0);
  // The button can be pressed again once one is ready.
  ReadyWith(ShowResult::Finished);
  // The popup stayed open after the failed attempt, so its button is pressed directly, without
  // opening the hint again.
  puzzle->Tap(Popup()->watchAd->Owner());
  EXPECT_EQ(ads.shows.size(), 1u);
}

TEST_F(AdsTest, EarnCoinsPaysTwentyFive) {
  ReadyWith(ShowResult::Finished);
  Open();
  const int coins = Coins();
  Ads()->ShowRewardVideoAd(AdCallType::EARN_COINS);
  puzzle->harness.RunFor(3);
  EXPECT_EQ(Coins(), coins + 25);
  // One rewarded advertisement is loaded for the show that ended.
  EXPECT_EQ(loader.loads, 1);
}

TEST_F(AdsTest, TheEarnCoinsPopupShownSeveralTimesAsksOncePerPress) {
  ads.SetAllReady(true);  // the show stays open: the popup stays up
  Open();
  engine::Object* panel = Screen()->earnCoinsPanel.Get();
  auto* popup = panel->GetComponent<CoinsPopup>();
  // Opens and closes the popup three times before the real press. If each opening added another
  // listener to the button, the fourth opening would end in four shows instead of one.
  for (int shown = 0; shown < 3; ++shown) {
    puzzle->Tap(Screen()->earnCoins->Owner());
    puzzle->Tap(popup->close->Owner());
  }
  puzzle->Tap(Screen()->earnCoins->Owner());
  puzzle->Tap(popup->watchAd->Owner());
  EXPECT_EQ(ads.shows, std::vector<std::string>{"rewardedVideo"});
  EXPECT_EQ(Ads()->adType, AdCallType::EARN_COINS);
  // Read while the show is still open, so the reward can only come from the Finish below.
  const int coins = Coins();
  ASSERT_TRUE(ads.Finish(ShowResult::Finished));
  puzzle->harness.RunFor(3);
  EXPECT_EQ(Coins(), coins + CoinsPopup::kRewardCoins);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(AdsTest, DoubleDailyRewardFliesTheStoredDaysAmount) {
  ReadyWith(ShowResult::Finished);
  Open();
  const int coins = Coins();
  // The amount depends on the stored day and not on the call, which passes no number.
  Ads()->ShowRewardVideoAd(AdCallType::DOUBLE_DAILY_REWARD);
  puzzle->harness.RunFor(3);
  EXPECT_EQ(Coins(), coins + 10);  // the first launch stored day 1
  EXPECT_EQ(loader.loads, 1);
}

TEST_F(AdsTest, AnInterstitialPaysNothingAndLoadsTheNextRewarded) {
  ReadyWith(ShowResult::Finished);
  Open({Level{"sunflower"}});
  const int coins = Coins();
  Ads()->ShowInterstitialAd();
  puzzle->harness.RunFor(1);
  EXPECT_EQ(ads.shows, std::vector<std::string>{"video"});
  // An interstitial overwrites the reason with UNREWARDED. That is why its end pays nothing,
  // though it still triggers a load of the next rewarded advertisement.
  EXPECT_EQ(Ads()->adType, AdCallType::UNREWARDED);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(puzzle->Row(), ".........");
  EXPECT_EQ(loader.loads, 1);
}

// The number of levels decides whether the solved level is also the last one; the cost is the sum
// expected on top.
struct DoubleCoinsCase {
  const char* name;
  int levels;
  int cost;
};

class AdsDoubleCoinsTest : public AdsTest, public ::testing::WithParamInterface<DoubleCoinsCase> {};

TEST_P(AdsDoubleCoinsTest, PaysTheStoredCostOfTheLevelJustSolved) {
  const DoubleCoinsCase& c = GetParam();
  ReadyWith(ShowResult::Finished);
  std::vector<Level> levels(static_cast<size_t>(c.levels), Level{"sun"});
  Open(levels);
  // The content file gives each level a cost of 0, so the cost is set in the hub's own data,
  // before the level is solved.
  puzzle->hub->GetTasksInfo("test")->front().cost = c.cost;
  Solve({"S", "U", "N"});
  ASSERT_TRUE(Screen()->levelCompletePanel->ActiveSelf());
  ASSERT_EQ(LevelManager::previousLevel(), 1);
  // Read after the completion has paid out and its coins have landed, so the difference below is
  // the doubling alone: 7, 9 or 0.
  const int coins = Coins();
  auto* panel = Screen()->levelCompletePanel->GetComponent<LevelCompletePanel>();
  panel->doubleCoinButton->onClick.Invoke();  // shown or not: the share offer may have been drawn
  EXPECT_EQ(Ads()->adType, AdCallType::DOUBLE_COINS);
  puzzle->harness.RunFor(3);
  EXPECT_EQ(Coins(), coins + c.cost);
}

INSTANTIATE_TEST_SUITE_P(Levels, AdsDoubleCoinsTest,
                         ::testing::Values(DoubleCoinsCase{"FirstOfTwo", 2, 7}, DoubleCoinsCase{"LastLevel", 1, 9},
                                           DoubleCoinsCase{"CostZero", 2, 0}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// There is one stored reason, not one per show, and shows end in the order they began. EARN_COINS
// then UNREWARDED leaves UNREWARDED, so the end of the rewarded show pays 0. The next EARN_COINS
// request replaces it while the interstitial is still open, so the end of the interstitial pays
// 25. The third show is never finished, hence two loads for three shows.
TEST_F(AdsTest, AResultAfterANewerRequestPaysTheNewerReason) {
  ads.SetAllReady(true);  // shows stay open until they are finished by hand
  Open();
  const int coins = Coins();
  Ads()->ShowRewardVideoAd(AdCallType::EARN_COINS);
  Ads()->ShowInterstitialAd();
  ASSERT_TRUE(ads.Finish(ShowResult::Finished));  // the rewarded show ends last-but-one request later
  puzzle->harness.RunFor(3);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(loader.loads, 1);

  Ads()->ShowRewardVideoAd(AdCallType::EARN_COINS);
  ASSERT_TRUE(ads.Finish(ShowResult::Finished));  // the interstitial's end
  puzzle->harness.RunFor(3);
  EXPECT_EQ(Coins(), coins + 25);
  EXPECT_EQ(loader.loads, 2);
  EXPECT_EQ(ads.shows, (std::vector<std::string>{"rewardedVideo", "video", "rewardedVideo"}));
}

TEST_F(AdsTest, AServiceErrorIsOneLogLineAndNothingElse) {
  ReadyWith(ShowResult::Finished);
  Open();
  Ads()->ShowRewardVideoAd(AdCallType::EARN_COINS);
  puzzle->harness.RunFor(3);
  const int coins = Coins();
  // Counted after the reward has been paid, so lines logged on the way do not spoil the
  // comparison.
  const size_t before = puzzle->harness.Log().Lines().size();
  ads.ReportError("no fill for placement rewardedVideo");
  const std::vector<engine::LogLine> lines = puzzle->harness.Log().Lines();
  ASSERT_EQ(lines.size(), before + 1);
  EXPECT_EQ(lines.back().text, "AdsService Advertising Error");
  EXPECT_EQ(lines.back().level, engine::LogLevel::Error);
  puzzle->harness.RunFor(1);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(loader.loads, 1);
  // An error leaves the last reason standing, and neither pays nor loads anything.
  EXPECT_EQ(Ads()->adType, AdCallType::EARN_COINS);
}

TEST_F(AdsTest, TheSolveSequenceEndsWithThePuzzleScreen) {
  ReadyWith(ShowResult::Finished);
  Open({Level{"sunflower"}});
  WatchForHint(0);
  // No time passes between the end of the hint's tap and the change of scene, so the solve is cut
  // off while it still has cells to fill.
  puzzle->harness.LoadScene("StartMenu");
  puzzle->harness.RunFor(1);  // nothing walks the cells that went
  EXPECT_EQ(UIManager::Instance(), nullptr);
}

// The banner: shown when a puzzle screen is made, hidden when the player
// leaves by the back button, when a level completes, when a solve starts
// and when the category list starts.
struct BannerCase {
  const char* name;
  // Takes the base fixture because AdsBannerTest is declared further down and itself needs this
  // struct as its parameter.
  std::function<void(AdsTest&)> action;
};

// The actions are public because the lambdas in the list of cases call them from outside the
// class.
class AdsBannerTest : public AdsTest, public ::testing::WithParamInterface<BannerCase> {
 public:
  void Back() { puzzle->Tap(Screen()->backBtn->Owner()); }
  void Complete() { Solve({"S", "U", "N"}); }
  void PaidSolve() {
    // The solve costs 100 in the hub set up by PuzzleScreen, so 1000 coins are enough for the
    // popup's hint button to pay for it.
    puzzle->hub->EarnCoins(1000);
    puzzle->Tap(Screen()->buttons[0]->Owner());
    puzzle->Tap(Popup()->hintButton->Owner());
  }
  void AdSolve() {
    // Sets just the result: the test has already made the rewarded placement ready, and making all
    // ready would include the interstitial.
    ads.autoResult = ShowResult::Finished;
    WatchForHint(0);
  }
  void CategoryList() {
    puzzle->harness.LoadScene("StartMenu");
    puzzle->harness.Step();
    EXPECT_TRUE(ads.bannerVisible);  // the menu itself leaves it alone
    // The menu keeps the banner; it is the list opened by this button that hides it.
    puzzle->Tap(puzzle->harness.Find("Canvas/SafeArea/Home/PlayButton"));
    puzzle->harness.Step();
  }
};

TEST_P(AdsBannerTest, HiddenWhereThePlayerLeavesThePuzzle) {
  // Has to come before Open, because the banner is asked for while the screen is being made.
  ads.SetReady("banner", true);
  Open();
  EXPECT_EQ(ads.bannerShows, 1);
  EXPECT_TRUE(ads.bannerVisible);
  EXPECT_EQ(ads.bannerPlacement, "banner");
  EXPECT_EQ(ads.bannerPosition, platform::BannerPosition::BottomCenter);
  EXPECT_EQ(ads.bannerHides, 0);
  // Needed by the solve that is paid with an advertisement; the other actions do not use it.
  ads.SetReady("rewardedVideo", true);
  GetParam().action(*this);
  EXPECT_FALSE(ads.bannerVisible);
  // More than one hide is allowed, since a single action can pass several hide points, such as the
  // start of a solve and the completion that follows.
  EXPECT_GE(ads.bannerHides, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Points, AdsBannerTest,
    ::testing::Values(
        BannerCase{"BackButton", [](AdsTest& test) { static_cast<AdsBannerTest&>(test).Back(); }},
        BannerCase{"LevelComplete", [](AdsTest& test) { static_cast<AdsBannerTest&>(test).Complete(); }},
        BannerCase{"PaidSolve", [](AdsTest& test) { static_cast<AdsBannerTest&>(test).PaidSolve(); }},
        BannerCase{"SolveByAdvertisement", [](AdsTest& test) { static_cast<AdsBannerTest&>(test).AdSolve(); }},
        BannerCase{"CategoryList", [](AdsTest& test) { static_cast<AdsBannerTest&>(test).CategoryList(); }}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(AdsTest, ABannerNotReadyIsNeitherShownNorHidden) {
  Open();
  // The back button is a hide point, yet with no banner ready the service gets no hide call
  // either.
  puzzle->Tap(Screen()->backBtn->Owner());
  puzzle->harness.Step();
  EXPECT_EQ(ads.bannerShows, 0);
  EXPECT_EQ(ads.bannerHides, 0);
}

TEST_F(AdsTest, InterstitialsFollowTheThirdAndSixthCompletionOnly) {
  ReadyWith(ShowResult::Finished);
  Open();
  // The count is static and may hold completions from before, so it starts from zero here to make
  // the third and sixth fall where expected.
  DataManager::gameCount = 0;
  std::vector<size_t> interstitials;
  for (int completion = 1; completion <= 7; ++completion) {
    // Reports the completion directly instead of solving a level, which lets one open screen stand
    // for seven completions.
    StaticBehaviors::OnLevelComplete(LevelManager::infoTosave);
    puzzle->harness.Step(2);
    interstitials.push_back(static_cast<size_t>(std::count(ads.shows.begin(), ads.shows.end(), "video")));
  }
  // The numbers are running totals: the first show comes with completion 3 and the second with
  // completion 6, and completion 7 adds none.
  EXPECT_EQ(interstitials, (std::vector<size_t>{0, 0, 1, 1, 1, 2, 2}));
  EXPECT_EQ(ads.shows.size(), 2u);
}

}  // namespace
}  // namespace game
