// The daily reward: a player who comes back a reward interval after the
// last reward gets coins for the day of a six-day cycle (10, 15, ... 35);
// coming back later than the grace interval after that, or finishing the
// cycle, starts again at day 1. The check runs once per launch, when the
// manager first starts; the panel then shows the days reached and offers
// to double the reward for a rewarded advertisement. The due moment is
// kept in the preferences as the decimal text of a packed 64-bit local
// time (see ToBinary), the cycle day as an integer.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class DailyRewardManager : public engine::Behaviour {
 public:
  using Clock = std::chrono::system_clock;
  using TimePoint = Clock::time_point;

  static constexpr const char* NextRewardTimePPK = "Daily_Reward_Time";
  static constexpr const char* DayPPK = "DailyReward_Key";
  static constexpr int kDays = 6;

  inline static engine::Ref<DailyRewardManager> Instance;
  engine::Ref<engine::Object> dailyRewardUI;
  int32_t rewardHours = 24;
  int32_t rewardMinutes = 0;
  int32_t rewardSeconds = 0;
  int32_t refreshHours = 24;
  int32_t refreshMinutes = 0;
  int32_t refreshSeconds = 0;
  // Day 1 first; each slot has an image as child 1 and a label as child 2.
  std::vector<engine::Ref<engine::Image>> dayImages;
  std::vector<engine::Color> dayColor;
  engine::Color offDayColor{0.85f, 0.85f, 0.85f, 1};
  engine::Ref<engine::Button> double_DailyRewrard_button;
  engine::Ref<engine::Object> coinsPanel;
  engine::Ref<engine::Text> coinsText;

  // Days outside the cycle pay as its nearest end: a reward never takes coins.
  static int RewardFor(int day) { return 5 * std::clamp(day, 1, kDays + 1) + 5; }
  // The band behind a day's amount, which is drawn in the slot's colour.
  static engine::Color AmountBandFor(engine::Color slot);

  TimePoint NextRewardTime() { return GetNextRewardTime(); }
  Clock::duration TimeUntilNextReward() { return NextRewardTime() - Now(); }
  int dailyRewardDay() const;
  void SetDailyRewardDay(int day);

  bool CanRewardNow();
  void showDailyReward(int day);
  void GiveDailyReward(int rewardDay);
  TimePoint GetNextRewardTime();
  void SaveNextRewardTime(TimePoint time);
  void ResetNextRewardTime();
  void UpdateCoinsText();
  void OnDoubleDailyReward();
  void DoubleDailyReward();

  // The packed form: the top two bits 10 (a local time), the low 62 bits
  // the moment in universal time as 100 ns ticks since 0001-01-01.
  static int64_t ToBinary(TimePoint time);
  static TimePoint FromBinary(int64_t packed);
  // Half the span of a clock counting in `Duration`, in the form's 100 ns
  // ticks, capped at the largest tick count: a stored moment is pulled
  // within it. Computed without overflow for clocks coarser than a tick
  // (libc++'s system_clock counts microseconds, libstdc++'s nanoseconds).
  template <class Duration>
  static constexpr int64_t HalfSpanInTicks() {
    using Period = typename Duration::period;
    constexpr int64_t kTicksPerSecond = 10'000'000;
    const long double ticks =
        static_cast<long double>(Duration::max().count()) / 2 * Period::num * kTicksPerSecond / Period::den;
    constexpr auto kMax = std::numeric_limits<int64_t>::max();
    return ticks >= static_cast<long double>(kMax) ? kMax : static_cast<int64_t>(ticks);
  }

  // The engine's wall clock.
  static TimePoint Now();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  Clock::duration RewardInterval() const;
  Clock::duration GraceInterval() const;

  engine::Connection coinsListener_;
  bool reportedBadTime_ = false;
};

}  // namespace game
