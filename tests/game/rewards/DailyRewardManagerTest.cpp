// The daily reward across launches of the game: each launch is a new run
// on the same data folder, opened at a chosen moment of the wall clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Ink.h"
#include "game/data/DataManager.h"
#include "game/data/DataToSave.h"
#include "game/data/GameSettings.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"
#include "platform/Services.h"
#include "platform/ads/FakeAdsService.h"
#include "support/TempDir.h"

namespace game {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using TimePoint = DailyRewardManager::TimePoint;

// 2026-12-23 09:00:00 UTC.
const TimePoint kFirstLaunch = TimePoint(seconds(1798102800));

// Dated copies of the preferences file kept in the folder.
size_t PrefsCopies(const std::string& dir) {
  size_t count = 0;
  for (const std::string& name : engine::FileSystem::ListFiles(dir))
    if (name.starts_with("prefs.json.corrupt-")) ++count;
  return count;
}

// The data folder is all that joins one launch to the next: runs given the same `dir` see the same
// preferences, save file and riddles. The scenes are registered here so that a launch can load the
// start menu by name.
headless::HarnessOptions Options(const std::string& dir) {
  headless::HarnessOptions options;
  options.dataDir = dir;
  options.registerScenes = RegisterGameScenes;
  return options;
}

// The smallest content the tests use: one task with one level. It is written once for each fixture
// and shared by the launches on that folder.
void WriteContent(const std::string& dir) {
  nlohmann::json content = {{"randomLetters", {"a", "b", "c"}},
                            {"tasksData",
                             {{{"name", "test"},
                               {"localizedName", "Test"},
                               {"gameType", 0},
                               {"orderNumber", 1},
                               {"Levels", {{{"number", 1}, {"rightAnswer", "sun"}, {"cost", 0}}}}}}}};
  engine::FileSystem::WriteAllText(engine::FileSystem::Combine(dir, "Riddles.json"), content.dump());
}

// One launch of the game that opens on the start menu at `at`.
struct Launch {
  Launch(const std::string& dir, TimePoint at, const std::function<void()>& beforeCheck = {}) : harness(Options(dir)) {
    harness.Backend().SetWallStart(at);
    harness.LoadScene("StartMenu");
    hub = DataManager::Instance();
    before = hub->GetCoinsCount();
    if (beforeCheck) beforeCheck();
    harness.Step();  // the daily reward's check
    daily = DailyRewardManager::Instance.Get();
  }
  ~Launch() { harness.Quit(); }

  // Counts everything credited since the scene loaded, not only the daily reward, so coins from a
  // doubling would be included once they land.
  int Paid() const { return hub->GetCoinsCount() - before; }
  bool PanelShown() const { return daily->dailyRewardUI->ActiveSelf(); }
  // The fallback -1 is a day that no test expects, so a missing preference cannot pass for a
  // stored one.
  int StoredDay() { return harness.Prefs().GetInt(DailyRewardManager::DayPPK, -1); }
  // Needs a stored moment: std::stoll throws on text that does not start with a number. Call it
  // only after a check has written the preference.
  TimePoint StoredTime() {
    return DailyRewardManager::FromBinary(std::stoll(harness.Prefs().GetString(DailyRewardManager::NextRewardTimePPK)));
  }
  // Slots of days 1 to `day` show their own colour, the rest the off colour.
  void ExpectLit(int day) {
    // Relies on the order of a slot's children: child 1 is the icon and child 2 the text. The text
    // takes the day's colour like the slot itself, while a lit icon is plain white, which leaves
    // its picture untinted.
    for (int i = 0; i < DailyRewardManager::kDays; ++i) {
      engine::Image* slot = daily->dayImages[static_cast<size_t>(i)].Get();
      const engine::Color want = i < day ? daily->dayColor[static_cast<size_t>(i)] : daily->offDayColor;
      EXPECT_EQ(slot->color, want) << "day " << i + 1;
      EXPECT_EQ(slot->Owner()->Child(2)->GetComponent<engine::Text>()->color, want) << "day " << i + 1;
      const engine::Color icon = i < day ? engine::Color{1, 1, 1, 1} : daily->offDayColor;
      EXPECT_EQ(slot->Owner()->Child(1)->GetComponent<engine::Image>()->color, icon) << "day " << i + 1;
    }
  }

  // Declared first, so it is built before the other members and destroyed after them. The two
  // pointers below do not own their objects, which belong to this run, and must not be used once
  // the launch is gone.
  headless::Harness harness;
  DataManager* hub = nullptr;
  DailyRewardManager* daily = nullptr;
  int before = 0;
};

class DailyRewardTest : public ::testing::Test {
 protected:
  DailyRewardTest() {
    platform::Services::SetAds(&ads);
    WriteContent(dir.path());
  }
  ~DailyRewardTest() override {
    platform::Services::SetAds(nullptr);
    GameSettings::Set({});
  }
  std::unique_ptr<Launch> Open(TimePoint at, const std::function<void()>& beforeCheck = {}) {
    return std::make_unique<Launch>(dir.path(), at, beforeCheck);
  }
  int SavedCoins() const {
    const auto saved = engine::Json::FromJson<DataToSave>(
        engine::FileSystem::ReadAllText(engine::FileSystem::Combine(dir.path(), "saves.json")).value_or(""));
    return saved ? saved->coinsCount : -1;
  }

  platform::FakeAdsService ads;
  testsupport::TempDir dir;
};

TEST_F(DailyRewardTest, FirstLaunchPaysNothingAndSetsTheFirstDueMoment) {
  auto launch = Open(kFirstLaunch);
  EXPECT_EQ(launch->Paid(), 0);
  EXPECT_FALSE(launch->PanelShown());
  EXPECT_EQ(launch->StoredDay(), 1);
  EXPECT_EQ(launch->StoredTime(), kFirstLaunch + hours(24));
}

// A stored day outside the cycle (an edited or damaged preference) starts
// the cycle again; a reward never takes coins. Day 7 is a finished cycle.
TEST_F(DailyRewardTest, ADayOutsideTheCycleStartsItAgain) {
  struct Case {
    int storedDay;
    bool warns;
  };
  for (const Case& c : {Case{-5, true}, Case{0, true}, Case{9, true}, Case{7, false}}) {
    SCOPED_TRACE(c.storedDay);
    {
      auto first = Open(kFirstLaunch);
      first->harness.Prefs().SetInt(DailyRewardManager::DayPPK, c.storedDay);
    }
    const size_t copiesBefore = PrefsCopies(dir.path());
    auto launch = Open(kFirstLaunch + hours(25));
    EXPECT_EQ(launch->Paid(), 10);
    EXPECT_EQ(launch->StoredDay(), 2);
    EXPECT_EQ(launch->harness.Log().Count("The stored 'DailyReward_Key' is " + std::to_string(c.storedDay) +
                                          ", outside the 6-day cycle; the cycle starts again"),
              c.warns ? 1 : 0);
    // A value put right keeps the file as it was; a finished cycle is no damage.
    EXPECT_EQ(PrefsCopies(dir.path()) - copiesBefore, c.warns ? 1u : 0u);
    launch.reset();
    std::filesystem::remove(engine::FileSystem::Combine(dir.path(), "prefs.json"));
  }
  EXPECT_EQ(DailyRewardManager::RewardFor(-4), 10);
}

// Launches after the first, each `after` the previous launch, with what it pays.
struct Step {
  // Negative when the player sets the clock back.
  std::chrono::system_clock::duration after;
  int paid;  // 0: nothing, no panel
  // The day stored once the launch has made its check, which is the day the next reward will pay.
  int dayAfter;
};

struct TimelineCase {
  const char* name;
  std::vector<Step> steps;
};

// DailyRewardTest is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DailyRewardTimelineTest : public DailyRewardTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(DailyRewardTimelineTest, PaysTheCycleDay) {
  TimePoint at = kFirstLaunch;
  Open(at);
  int step = 0;
  for (const Step& s : GetParam().steps) {
    SCOPED_TRACE("launch " + std::to_string(++step));
    const TimePoint dueBefore = Open(at)->StoredTime();  // a look that pays nothing more: due is later
    at += s.after;
    auto launch = Open(at);
    EXPECT_EQ(launch->Paid(), s.paid);
    EXPECT_EQ(launch->PanelShown(), s.paid > 0);
    EXPECT_EQ(launch->StoredDay(), s.dayAfter);
    if (s.paid > 0) {
      // Turns the sum back into its day: 10 gives 1 and 35 gives 6. A new cycle after day 6 must
      // therefore show a single lit slot again.
      launch->ExpectLit(s.paid / 5 - 1);
      // The next moment counts from the payout, not from the old due moment. Paid at 25 hours, the
      // reward is next due at 49, not 48.
      EXPECT_EQ(launch->StoredTime(), at + hours(24));
    } else {
      // A launch that pays nothing must leave the moment alone; otherwise opening the game often
      // would keep pushing the reward away.
      EXPECT_EQ(launch->StoredTime(), dueBefore);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Launches, DailyRewardTimelineTest,
    ::testing::Values(TimelineCase{"After23Hours", {{hours(23), 0, 1}}},
                      TimelineCase{"After25Hours", {{hours(25), 10, 2}}},
                      TimelineCase{"After23Then25Hours", {{hours(23), 0, 1}, {hours(2), 10, 2}}},
                      TimelineCase{"BeyondTheGraceStartsAgain",
                                   {{hours(25), 10, 2}, {hours(25), 15, 3}, {hours(49), 10, 2}}},
                      TimelineCase{"JustWithinTheGrace", {{hours(25), 10, 2}, {hours(48), 15, 3}}},
                      TimelineCase{"SixDaysThenTheSeventh",
                                   {{hours(25), 10, 2},
                                    {hours(25), 15, 3},
                                    {hours(25), 20, 4},
                                    {hours(25), 25, 5},
                                    {hours(25), 30, 6},
                                    {hours(25), 35, 7},
                                    {hours(25), 10, 2}}},
                      // The player set the clock back: the reward waits, it is never paid twice.
                      TimelineCase{"ClockMovedBack",
                                   {{hours(25), 10, 2}, {-hours(48), 0, 2}, {hours(48), 0, 2}, {hours(24), 15, 3}}}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(DailyRewardTest, APaidRewardIsInTheSaveFileAtOnce) {
  Open(kFirstLaunch);
  auto launch = Open(kFirstLaunch + hours(25));
  ASSERT_EQ(launch->Paid(), 10);
  // Before any pause or quit: a crash now keeps the coins.
  const auto saved = engine::Json::FromJson<DataToSave>(
      engine::FileSystem::ReadAllText(engine::FileSystem::Combine(dir.path(), "saves.json")).value_or(""));
  ASSERT_TRUE(saved);
  // The first launch may have left a save file of its own, so finding a file proves little; the
  // balance in it has to include the reward.
  EXPECT_EQ(saved->coinsCount, launch->hub->GetCoinsCount());
}

// The claim (the next day and the next due moment) is on disk before any
// coin is paid, so a kill between the two files can never pay twice.
TEST_F(DailyRewardTest, TheClaimIsStoredBeforeTheRewardIsPaid) {
  Open(kFirstLaunch);
  const std::string prefsPath = engine::FileSystem::Combine(dir.path(), "prefs.json");
  int dayOnDisk = -1;
  std::string timeOnDisk;
  engine::Connection watching;
  auto launch = Open(kFirstLaunch + hours(25), [&] {
    watching = DataManager::coinsUpdated.Subscribe([&] {
      engine::PreferenceStore disk;
      ASSERT_TRUE(disk.Open(prefsPath));
      dayOnDisk = disk.GetInt(DailyRewardManager::DayPPK, -1);
      timeOnDisk = disk.GetString(DailyRewardManager::NextRewardTimePPK);
    });
  });
  watching.Disconnect();
  ASSERT_EQ(launch->Paid(), 10);
  EXPECT_EQ(dayOnDisk, 2);
  EXPECT_EQ(timeOnDisk, launch->harness.Prefs().GetString(DailyRewardManager::NextRewardTimePPK));
  EXPECT_EQ(launch->StoredTime(), kFirstLaunch + hours(49));
}

TEST_F(DailyRewardTest, SameLaunchPaysOnceAndTheCopyOfALaterVisitRemovesItself) {
  Open(kFirstLaunch);
  auto launch = Open(kFirstLaunch + hours(25));
  EXPECT_EQ(launch->Paid(), 10);
  DailyRewardManager* first = launch->daily;
  // Loading the start menu again brings in a second manager while the first one lives on. After
  // two frames only the first may remain, compared by pointer, and the second must not have paid
  // or moved the day on.
  launch->harness.LoadScene("StartMenu");
  launch->harness.Step(2);
  EXPECT_EQ(DailyRewardManager::Instance.Get(), first);
  EXPECT_EQ(engine::Object::FindObjectsOfType<DailyRewardManager>().size(), 1u);
  EXPECT_EQ(launch->Paid(), 10);
  EXPECT_EQ(launch->StoredDay(), 2);
}

TEST_F(DailyRewardTest, DoublingDayThreeFliesTwentyFiveCoinsIntoThePanel) {
  ads.SetAllReady(true);
  ads.autoResult = platform::ShowResult::Finished;
  TimePoint at = kFirstLaunch;
  Open(at);
  for (int day = 1; day <= 2; ++day) Open(at += hours(25));
  auto launch = Open(at += hours(25));
  ASSERT_EQ(launch->Paid(), 20);
  ASSERT_TRUE(launch->PanelShown());
  const int afterDay = launch->hub->GetCoinsCount();
  const std::string shownCoins = launch->daily->coinsText->text;
  EXPECT_EQ(shownCoins, std::to_string(afterDay));

  engine::EventSystem::Current().Tap(launch->daily->double_DailyRewrard_button->Owner());
  launch->harness.Step();
  EXPECT_EQ(ads.shows, std::vector<std::string>{"rewardedVideo"});
  EXPECT_EQ(AdsManager::Instance()->adType, AdCallType::DOUBLE_DAILY_REWARD);
  launch->harness.RunFor(0.15);  // before the flight's delay
  EXPECT_EQ(launch->hub->GetCoinsCount(), afterDay);
  launch->harness.RunFor(2);
  EXPECT_EQ(launch->hub->GetCoinsCount(), afterDay + 25);
  // The panel's counter follows the coins as they land.
  EXPECT_EQ(launch->daily->coinsText->text, std::to_string(afterDay + 25));
  // The doubled coins are in the save file once they have landed.
  EXPECT_EQ(SavedCoins(), afterDay + 25);
}

// Nothing marks the fake service as ready here. The two seconds match the wait in the doubling
// test, in which its coins do arrive, so a wrongly started flight would show up in the balance.
TEST_F(DailyRewardTest, TheDoubleButtonDoesNothingWithoutAReadyAdvertisement) {
  Open(kFirstLaunch);
  auto launch = Open(kFirstLaunch + hours(25));
  const int coins = launch->hub->GetCoinsCount();
  engine::EventSystem::Current().Tap(launch->daily->double_DailyRewrard_button->Owner());
  launch->harness.RunFor(2);
  EXPECT_TRUE(ads.shows.empty());
  EXPECT_EQ(launch->hub->GetCoinsCount(), coins);
}

TEST_F(DailyRewardTest, TheCollectButtonClosesThePanel) {
  Open(kFirstLaunch);
  auto launch = Open(kFirstLaunch + hours(25));
  ASSERT_TRUE(launch->PanelShown());
  // The button is found by its path in the scene, so renaming or moving one of these objects
  // breaks the test.
  engine::EventSystem::Current().Tap(launch->harness.Find("DailyReward/DailyRewardPanel/Card/Collect"));
  launch->harness.Step();
  EXPECT_FALSE(launch->PanelShown());
}

// Each amount is large text on a band of its slot's own colour, deep enough
// to read and softer than a near-black strip.
TEST_F(DailyRewardTest, AmountsReadOnSoftBandsOfTheirDaysColour) {
  Open(kFirstLaunch);
  auto launch =
      Open(kFirstLaunch + hours(25), [] { engine::PreferenceStore::Current().SetInt(DailyRewardManager::DayPPK, 3); });
  ASSERT_TRUE(launch->PanelShown());
  const engine::Color black{0, 0, 0, 1};
  // 18.7 px bold, at three reference pixels a px.
  constexpr int kLargeBold = 56;
  for (int i = 0; i < DailyRewardManager::kDays; ++i) {
    engine::Object* slot = launch->daily->dayImages[static_cast<size_t>(i)]->Owner();
    const engine::Color band = slot->Child(0)->GetComponent<engine::Image>()->color;
    const engine::Text* amount = slot->Child(2)->GetComponent<engine::Text>();
    EXPECT_GE(amount->fontSize, kLargeBold) << "day " << i + 1;
    EXPECT_GE(ink::Contrast(amount->color, band), ink::kLargeText) << "day " << i + 1;
    EXPECT_GT(ink::Contrast(band, black), ink::Contrast(ink::kDeep, black)) << "day " << i + 1;
    EXPECT_EQ(band, DailyRewardManager::AmountBandFor(slot->GetComponent<engine::Image>()->color)) << "day " << i + 1;
  }
}

// The calendar climbs: each day's coin is larger than the day before, and
// the last day's slot is the prize, at least twice any other.
TEST_F(DailyRewardTest, TheCalendarEscalatesToALargerLastDay) {
  auto launch = Open(kFirstLaunch);
  float previousCoin = 0;
  float largestDay = 0;
  for (int i = 0; i < DailyRewardManager::kDays; ++i) {
    engine::Object* slot = launch->daily->dayImages[static_cast<size_t>(i)]->Owner();
    const float coin = widgets::Rect(slot->Child(1))->Size().x;
    EXPECT_GT(coin, previousCoin) << "day " << i + 1;
    previousCoin = coin;
    const engine::Vec2 size = widgets::Rect(slot)->Size();
    if (i + 1 < DailyRewardManager::kDays) largestDay = std::max(largestDay, size.x * size.y);
  }
  const engine::Vec2 last = widgets::Rect(launch->daily->dayImages.back()->Owner())->Size();
  EXPECT_GE(last.x * last.y, 2 * largestDay);
}

// Collecting, which every player can do, is the filled button; the
// advertisement's double is the outlined second choice.
TEST_F(DailyRewardTest, CollectIsThePrimaryButtonAndDoublingTheSecondary) {
  auto launch = Open(kFirstLaunch);
  const auto* collect =
      launch->harness.Find("DailyReward/DailyRewardPanel/Card/Collect")->GetComponent<engine::Image>();
  const auto* twice = launch->daily->double_DailyRewrard_button->Owner()->GetComponent<engine::Image>();
  EXPECT_EQ(collect->color, theme::kMint);
  EXPECT_EQ(collect->outlineWidth, 0);
  EXPECT_EQ(twice->outlineColor, theme::kMint);
  EXPECT_GT(twice->outlineWidth, 0);
}

struct StoredTextCase {
  const char* name;
  const char* text;
  bool logged;
};

class DailyRewardStoredTextTest : public DailyRewardTest, public ::testing::WithParamInterface<StoredTextCase> {};

TEST_P(DailyRewardStoredTextTest, AnUnreadableMomentIsDueNow) {
  Open(kFirstLaunch);
  {
    headless::Harness edit(Options(dir.path()));
    edit.Prefs().SetString(DailyRewardManager::NextRewardTimePPK, GetParam().text);
    edit.Prefs().SetInt(DailyRewardManager::DayPPK, 3);
    edit.Prefs().Save();
  }
  const TimePoint at = kFirstLaunch + hours(2);
  auto launch = Open(at);
  EXPECT_EQ(launch->Paid(), 20);
  EXPECT_EQ(launch->StoredDay(), 4);
  EXPECT_EQ(launch->StoredTime(), at + hours(24));
  int warnings = 0;
  for (const auto& line : launch->harness.Log().Lines())
    warnings += line.text == "The stored 'Daily_Reward_Time' is not a time; the reward is due now" ? 1 : 0;
  EXPECT_EQ(warnings, GetParam().logged ? 1 : 0);
  EXPECT_EQ(PrefsCopies(dir.path()), GetParam().logged ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Texts, DailyRewardStoredTextTest,
                         ::testing::Values(StoredTextCase{"Empty", "", false},
                                           StoredTextCase{"Words", "tomorrow", true},
                                           StoredTextCase{"TrailingJunk", "-8584000000000000000x", true},
                                           StoredTextCase{"TooLong", "-99999999999999999999999", true}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// The reward interval is 90 seconds and the grace 120. The settings are put in place before the
// first launch, which already uses them for its due moment.
TEST_F(DailyRewardTest, IntervalsFromTheSettingsAreUsedUnchanged) {
  GameSettings::Set({{"dailyReward",
                      {{"rewardHours", 0},
                       {"rewardMinutes", 1},
                       {"rewardSeconds", 30},
                       {"refreshHours", 0},
                       {"refreshMinutes", 2},
                       {"refreshSeconds", 0}}}});
  Open(kFirstLaunch);
  EXPECT_EQ(Open(kFirstLaunch)->StoredTime(), kFirstLaunch + seconds(90));
  EXPECT_EQ(Open(kFirstLaunch + seconds(89))->Paid(), 0);
  // Paying at 90 s sets the next moment to 180 s, and paying there sets 270 s. The last launch at
  // 391 s is 121 seconds late, one more than the grace allows.
  EXPECT_EQ(Open(kFirstLaunch + seconds(90))->Paid(), 10);
  EXPECT_EQ(Open(kFirstLaunch + seconds(180))->Paid(), 15);  // 90 s after the due moment: within the grace
  // Due at 270 s; more than two minutes later the cycle starts again.
  EXPECT_EQ(Open(kFirstLaunch + seconds(391))->Paid(), 10);
}

TEST(DailyRewardTimeTest, StoresTheMomentAsAPackedLocalTime) {
  // 100 ns ticks since 0001-01-01 under the kind bits 10.
  const int64_t ticks = 1798102800LL * 10'000'000 + 621'355'968'000'000'000LL;
  // The second term is the ticks from year 1 to 1970, so the sum is 639,336,996,000,000,000. The
  // kind bits fill the top two bits of the 64, which sets the sign bit and makes each stored text
  // begin with a minus.
  const int64_t packed = DailyRewardManager::ToBinary(kFirstLaunch);
  EXPECT_EQ(static_cast<uint64_t>(packed), (uint64_t{1} << 63) | static_cast<uint64_t>(ticks));
  EXPECT_LT(packed, 0);
  EXPECT_EQ(std::to_string(packed).front(), '-');
  EXPECT_EQ(DailyRewardManager::FromBinary(packed), kFirstLaunch);
  // Sub-second moments keep their 100 ns ticks.
  const TimePoint precise = kFirstLaunch + std::chrono::microseconds(123457);
  // 123457 microseconds are 1,234,570 whole ticks, so the way there and back must be exact, with
  // no rounding to allow for.
  EXPECT_EQ(DailyRewardManager::FromBinary(DailyRewardManager::ToBinary(precise)), precise);
}

TEST(DailyRewardTimeTest, MomentsFarFromNowStayOnTheClock) {
  // Years 1 and 9999 as the form stores them (an edited preference).
  const int64_t kind = static_cast<int64_t>(uint64_t{1} << 63);
  const int64_t yearOne = kind | 0;
  const int64_t year9999 = kind | 3'155'378'975'999'999'999LL;
  // A 64-bit nanosecond clock reaches only about 292 years either side of 1970, so neither year
  // fits on it and the result has to be pulled in. That is why only the order is checked here, not
  // the exact moment.
  const TimePoint early = DailyRewardManager::FromBinary(yearOne);
  const TimePoint late = DailyRewardManager::FromBinary(year9999);
  EXPECT_LT(early, kFirstLaunch);
  EXPECT_GT(late, kFirstLaunch);
  // Their distance to now is a plain number of ticks either way.
  EXPECT_LT((early - kFirstLaunch).count(), 0);
  // Pulling in to the very end of the clock would not be enough, since subtracting today from it
  // could overflow and flip the sign. Half the span leaves room for that subtraction.
  EXPECT_GT((late - kFirstLaunch).count(), 0);
}

// The pull-in limit must not overflow on a clock coarser than the form's
// ticks (libc++ counts microseconds): it stays half the clock's span,
// capped at the largest tick count, and never reads as about 0.
TEST(DailyRewardTimeTest, TheLimitHoldsOnEveryClockResolution) {
  using std::chrono::duration_cast;
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const int64_t nanosecondClock = DailyRewardManager::HalfSpanInTicks<std::chrono::nanoseconds>();
  // The two ways of halving may round differently, so a difference of one tick is accepted.
  EXPECT_LE(std::abs(nanosecondClock - duration_cast<Ticks>(std::chrono::nanoseconds::max()).count() / 2), 1);
  // The largest microsecond count is ten times as many ticks, and even half of that is more than
  // int64_t holds, so the cap applies. Milliseconds exceed it by far more.
  EXPECT_EQ(DailyRewardManager::HalfSpanInTicks<std::chrono::microseconds>(), kMax);
  EXPECT_EQ(DailyRewardManager::HalfSpanInTicks<std::chrono::milliseconds>(), kMax);
  EXPECT_EQ(DailyRewardManager::HalfSpanInTicks<Ticks>(), kMax / 2);
  // Every moment of the form (years 1 to 9999) lies within a microsecond clock's limit.
  EXPECT_GT(DailyRewardManager::HalfSpanInTicks<std::chrono::microseconds>(),
            3'155'378'975'999'999'999LL - 621'355'968'000'000'000LL);
}

}  // namespace
}  // namespace game
