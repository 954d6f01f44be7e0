#include "game/rewards/DailyRewardManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/Text.h"
#include "game/common/Ink.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/CoinAnimationManager.h"

namespace game {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 since 0001-01-01
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
// Bit 63 set with bit 62 clear marks the value as local; the mask below keeps the 62 bits that
// hold the ticks.
constexpr uint64_t kLocalKind = uint64_t{1} << 63;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
// Two to the power 62: what is added to a tick count below zero so that it fits the 62 bits.
constexpr int64_t kTicksWrap = int64_t{1} << 62;
constexpr float kDoubleFlightDelay = 0.2f;

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Current(); }

std::chrono::seconds Span(int32_t hours, int32_t minutes, int32_t seconds) {
  return std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
}

engine::Vec3 PositionOf(engine::Object* object) { return object ? object->GetTransform()->Position() : engine::Vec3{}; }

}  // namespace

// Moves the clock's 1970 origin to year 1 and sets the kind bit. That is also the sign bit, so the
// stored numbers are negative: the start of 1970 is 621355968000000000 ticks and packs to
// -8602016068854775808.
int64_t DailyRewardManager::ToBinary(TimePoint time) {
  int64_t ticks = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count() + kUnixEpochTicks;
  if (ticks < 0) ticks += kTicksWrap;
  return static_cast<int64_t>(kLocalKind | (static_cast<uint64_t>(ticks) & kTicksMask));
}

DailyRewardManager::TimePoint DailyRewardManager::FromBinary(int64_t packed) {
  int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(packed) & kTicksMask);
  // Undoes the wrap in ToBinary: -1 tick is packed as 2^62 - 1, which is above kMaxTicks, and so
  // comes back as -1.
  if (ticks > kMaxTicks) ticks -= kTicksWrap;
  // The form spans years 1 to 9999; the clock holds about 292 years either
  // side of 1970. A stored moment beyond half that (an edited preference) is
  // pulled in, so it and its distance to now stay representable.
  constexpr int64_t limit = HalfSpanInTicks<Clock::duration>();
  // With a nanosecond clock the limit is about 146 years either side of 1970.
  const int64_t sinceEpoch = std::clamp(ticks - kUnixEpochTicks, -limit, limit);
  return TimePoint(std::chrono::duration_cast<Clock::duration>(Ticks(sinceEpoch)));
}

DailyRewardManager::TimePoint DailyRewardManager::Now() {
  // Falls back to the system clock when no engine is running, so the time can be asked for without
  // one.
  return engine::Engine::HasCurrent() ? engine::Time::Now() : Clock::now();
}

DailyRewardManager::Clock::duration DailyRewardManager::RewardInterval() const {
  return Span(rewardHours, rewardMinutes, rewardSeconds);
}

DailyRewardManager::Clock::duration DailyRewardManager::GraceInterval() const {
  return Span(refreshHours, refreshMinutes, refreshSeconds);
}

void DailyRewardManager::Awake() {
  if (DailyRewardManager* live = Instance.Get(); live && live != this) {
    engine::Object::Destroy(Owner());
    return;
  }
  Instance = this;
  engine::Object::DontDestroyOnLoad(Owner());
  // The panel travels with the manager, so its parts are checked once, here,
  // before the coin counter is first written.
  bool wired = ENGINE_CHECK_WIRED(dailyRewardUI) && ENGINE_CHECK_WIRED(double_DailyRewrard_button) &&
               ENGINE_CHECK_WIRED(coinsText) && ENGINE_CHECK_WIRED(coinsPanel);
  for (size_t i = 0; wired && i < dayImages.size(); ++i) wired = engine::CheckWired(*this, dayImages[i], "dayImages");
  if (!wired) SetEnabled(false);
}

void DailyRewardManager::OnEnable() {
  if (Instance.Get() != this) return;
  if (!coinsListener_.Connected()) coinsListener_ = DataManager::coinsUpdated.Subscribe([this] { UpdateCoinsText(); });
}

void DailyRewardManager::OnDisable() { coinsListener_.Disconnect(); }

void DailyRewardManager::Start() {
  // A copy on its way out must not run the launch's check again.
  if (Instance.Get() != this) return;
  UpdateCoinsText();
  if (!Prefs().HasKey(NextRewardTimePPK)) {
    // The first launch pays nothing; the first reward is due a day later.
    ResetNextRewardTime();
    SetDailyRewardDay(1);
    return;
  }
  if (CanRewardNow()) {
    const int day = dailyRewardDay();
    // The claim is stored (and flushed) before the coins, so a crash between
    // the two files can lose this one reward but never pay it twice.
    SetDailyRewardDay(day + 1);
    ResetNextRewardTime();
    showDailyReward(day);
    GiveDailyReward(day);
  }
  // The button is the manager's own panel's: it goes with the manager.
  engine::Ref<DailyRewardManager> self(this);
  double_DailyRewrard_button->onClick.AddListener([self] { self->OnDoubleDailyReward(); });
}

int DailyRewardManager::dailyRewardDay() const { return Prefs().GetInt(DayPPK, 1); }

void DailyRewardManager::SetDailyRewardDay(int day) { Prefs().SetInt(DayPPK, day); }

bool DailyRewardManager::CanRewardNow() {
  const int day = dailyRewardDay();
  // kDays + 1 is where a finished cycle stands; anything else outside the
  // cycle is a damaged value, which must never pay a negative reward.
  if (day < 1 || day > kDays + 1) {
    engine::Log::Warning(
        fmt::format("The stored '{}' is {}, outside the {}-day cycle; the cycle starts again", DayPPK, day, kDays));
    Prefs().KeepCopyOfFile(fmt::format("'{}' was {}, outside the cycle", DayPPK, day));
  }
  if (TimeUntilNextReward() < -GraceInterval() || day < 1 || day >= kDays + 1) SetDailyRewardDay(1);
  return TimeUntilNextReward() <= Clock::duration::zero();
}

engine::Color DailyRewardManager::AmountBandFor(engine::Color slot) {
  return ink::Deepened(slot, slot, ink::kLargeText);
}

void DailyRewardManager::showDailyReward(int day) {
  engine::PopupTransition::Open(dailyRewardUI.Get());
  for (int i = 0; i < kDays && static_cast<size_t>(i) < dayImages.size(); ++i) {
    engine::Image* slot = dayImages[static_cast<size_t>(i)].Get();
    const bool reached = i <= day - 1;
    const engine::Color color =
        reached && static_cast<size_t>(i) < dayColor.size() ? dayColor[static_cast<size_t>(i)] : offDayColor;
    slot->color = color;
    engine::Object* icon = slot->Owner()->Child(1);
    engine::Object* label = slot->Owner()->Child(2);
    if (engine::Image* image = icon ? icon->GetComponent<engine::Image>() : nullptr)
      image->color = reached ? engine::Color{1, 1, 1, 1} : offDayColor;
    if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr) text->color = color;
    // The band under the amount is a deep shade of the slot's own colour,
    // just deep enough for the amount, which is large text, to read on it.
    if (engine::Object* band = slot->Owner()->Child(0))
      if (engine::Image* image = band->GetComponent<engine::Image>()) image->color = AmountBandFor(color);
    // The caption, which the slot's colour lies under, takes the ink that reads on it.
    if (engine::Object* caption = slot->Owner()->Child(3))
      if (engine::Text* text = caption->GetComponent<engine::Text>()) text->color = ink::On(color);
  }
}

void DailyRewardManager::GiveDailyReward(int rewardDay) {
  DataManager* hub = DataManager::Instance();
  if (!hub) return;
  hub->EarnCoins(RewardFor(rewardDay));
  // Written before the reward counts as paid, so a crash can't lose it.
  hub->SaveUnsavedChanges();
}

DailyRewardManager::TimePoint DailyRewardManager::GetNextRewardTime() {
  const std::string text = Prefs().GetString(NextRewardTimePPK, "");
  if (text.empty()) return Now();
  int64_t packed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
  if (error != std::errc() || end != text.data() + text.size()) {
    // A damaged value must not lock the reward away: due now, like an empty one.
    if (!reportedBadTime_) {
      engine::Log::Warning(std::string("The stored '") + NextRewardTimePPK + "' is not a time; the reward is due now");
      Prefs().KeepCopyOfFile(std::string("'") + NextRewardTimePPK + "' was not a time");
    }
    reportedBadTime_ = true;
    return Now();
  }
  return FromBinary(packed);
}

void DailyRewardManager::SaveNextRewardTime(TimePoint time) {
  Prefs().SetString(NextRewardTimePPK, std::to_string(ToBinary(time)));
  Prefs().Save();
}

void DailyRewardManager::ResetNextRewardTime() { SaveNextRewardTime(Now() + RewardInterval()); }

void DailyRewardManager::UpdateCoinsText() {
  const DataManager* hub = DataManager::Instance();
  const SaveManager* save = hub ? hub->SaveInstance() : nullptr;
  if (save) coinsText->text = std::to_string(save->GetCoins());
}

void DailyRewardManager::OnDoubleDailyReward() {
  // The answer comes back through AdsManager::Handle, which calls DoubleDailyReward when the show
  // ends.
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideoAd(AdCallType::DOUBLE_DAILY_REWARD);
}

void DailyRewardManager::DoubleDailyReward() {
  CoinAnimationManager* coins = CoinAnimationManager::Instance();
  if (!coins) return;
  coins->Animate(PositionOf(double_DailyRewrard_button->Owner()), RewardFor(dailyRewardDay()),
                 PositionOf(coinsPanel.Get()), kDoubleFlightDelay);
}

}  // namespace game
