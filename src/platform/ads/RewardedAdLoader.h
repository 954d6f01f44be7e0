// The mobile services package's advertising module, of which the game uses
// one thing: ask it to load the next rewarded advertisement.
#pragma once

namespace platform {

class RewardedAdLoader {
 public:
  virtual ~RewardedAdLoader() = default;
  virtual void LoadRewardedAd() = 0;
};

// A desktop has no such package: house advertisements need no loading.
class DesktopRewardedAdLoader : public RewardedAdLoader {
 public:
  void LoadRewardedAd() override {}
};

// Counts the loads asked for.
class FakeRewardedAdLoader : public RewardedAdLoader {
 public:
  int loads = 0;
  void LoadRewardedAd() override { ++loads; }
};

}  // namespace platform
