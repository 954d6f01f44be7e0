// Records rating requests and keeps their callback so tests can answer
// as the player would.
#pragma once

#include <string>
#include <utility>

#include "platform/rating/RatingPrompt.h"

namespace platform {

class FakeRatingPrompt : public RatingPrompt {
 public:
  bool canRequest = true;
  bool disabled = false;
  int requests = 0;
  Callback lastCallback;
  std::string supportEmail = "help@example.com";
  std::string storeReviewLink;

  bool CanRequestRating() const override { return canRequest && !disabled; }
  void RequestRating(Callback callback) override {
    ++requests;
    lastCallback = std::move(callback);
  }
  void DisableRequests() override { disabled = true; }
  std::string SupportEmail() const override { return supportEmail; }
  std::string StoreReviewLink() const override { return storeReviewLink; }
};

}  // namespace platform
