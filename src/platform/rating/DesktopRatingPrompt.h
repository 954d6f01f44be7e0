// The desktop stand-in for the store's "rate this game" prompt: a small
// dialog over the game, drawn in the neutral look of a system dialog
// rather than the game's. It asks at most once per run, never after the
// player refused or rated (kept in the preferences), and answers the
// game's callback with the button pressed. A scene change takes the dialog
// away unanswered, as leaving the app does on a phone.
#pragma once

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

  DesktopRatingPrompt() = default;
  DesktopRatingPrompt(std::string supportEmail, std::string storeReviewLink);

  bool CanRequestRating() const override;
  void RequestRating(Callback callback) override;
  void DisableRequests() override;
  std::string SupportEmail() const override { return supportEmail_; }
  std::string StoreReviewLink() const override { return storeReviewLink_; }

  // The dialog while it is up, for tests and automation.
  engine::Object* Dialog() const;

 private:
  void Answer(RatingAction action);

  std::string supportEmail_;
  std::string storeReviewLink_;
  bool askedThisRun_ = false;
  Callback pending_;
  engine::Ref<engine::Object> dialog_;
  // The dialog's buttons may outlive this prompt: they answer only while it lives.
  engine::Lifetime life_;
};

}  // namespace platform
