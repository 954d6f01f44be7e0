// The puzzle screen as the ad dispatcher sees it: what a rewarded show
// about a puzzle pays there (a hint, the coins of an ad, a doubled level
// reward). The screen registers itself when it wakes and reads as gone
// once it is destroyed, so AdsManager pays a puzzle's rewards without
// knowing the puzzle screen.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace game {

class AdRewardTarget {
 public:
  // Types the whole answer into the cells.
  virtual engine::Sequence solvePuzzle() = 0;
  virtual void RewardEarnCoin(int amount) = 0;
  virtual void RemoveWrongLettersByAd() = 0;
  virtual void RevealLetterByAd() = 0;
  // The coins the level solved last paid, when it is known.
  virtual std::optional<int> SolvedLevelCost() const = 0;
  virtual void CloseHintPopup() = 0;

  // The live puzzle screen, or null.
  static AdRewardTarget* Current() { return owner_ ? target_ : nullptr; }
  // Starts solvePuzzle on the live screen's own object: the typing walks the
  // screen's cells, so it lives and dies with the screen. False without one.
  static bool StartSolving() {
    engine::Behaviour* owner = owner_.Get();
    if (!owner) return false;
    owner->Keep(owner->StartSequence(target_->solvePuzzle()));
    return true;
  }

 protected:
  ~AdRewardTarget() = default;
  static void Register(engine::Behaviour* owner, AdRewardTarget* target) {
    owner_ = owner;
    target_ = target;
  }

 private:
  inline static engine::Ref<engine::Behaviour> owner_;
  inline static AdRewardTarget* target_ = nullptr;
};

}  // namespace game
