// The desktop stand-in for the store's "rate this game" prompt: a small
// dialog over the game, drawn in the neutral look of a system dialog
// rather than the game's. Like a store's prompt it keeps its own limits,
// whatever the game asks: not before three days after the first start, at
// most three times in any year, once per run, and never after the player
// refused or rated (all kept in the preferences, on the wall clock). It
// answers the game's callback with the button pressed. A scene change takes
// the dialog away unanswered, as leaving the app does on a phone.
#pragma once

#include <chrono>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "platform/rating/RatingPrompt.h"

namespace engine {
class Object;
}

namespace platform {

class DesktopRatingPrompt : public RatingPrompt {
 public:
  static constexpr const char* kDisabledKey = "RatingPrompt.disabled";
  // Wall-clock seconds since 1970: the first start, and the times shown
  // within the last year (space-separated).
  static constexpr const char* kFirstStartKey = "RatingPrompt.firstStart";
  static constexpr const char* kShownKey = "RatingPrompt.shown";
  static constexpr std::chrono::hours kFirstDelay{3 * 24};
  static constexpr std::chrono::hours kYear{365 * 24};
  static constexpr int kTimesPerYear = 3;

  DesktopRatingPrompt() = default;
  DesktopRatingPrompt(std::string supportEmail, std::string storeReviewLink);

  bool CanRequestRating() const override;
  void RequestRating(Callback callback) override;
  void DisableRequests() override;
  std::string SupportEmail() const override { return supportEmail_; }
  std::string StoreReviewLink() const override { return storeReviewLink_; }

  // Keeps the time of the first start, once; later starts change nothing.
  static void NoteStart(std::chrono::system_clock::time_point now);

  // The dialog while it is up, for tests and automation.
  engine::Object* Dialog() const;

 private:
  void Answer(RatingAction action);
  static bool WithinLimits(std::chrono::system_clock::time_point now);

  std::string supportEmail_;
  std::string storeReviewLink_;
  bool askedThisRun_ = false;
  Callback pending_;
  engine::Ref<engine::Object> dialog_;
  // The dialog's buttons may outlive this prompt: they answer only while it lives.
  engine::Lifetime life_;
};

}  // namespace platform
