// A desktop has no store to rate in: requests are logged and answered by
// nobody, and there is no review page to open.
#pragma once

#include "platform/rating/RatingPrompt.h"

namespace platform {

class DesktopRatingPrompt : public RatingPrompt {
 public:
  bool CanRequestRating() const override;
  void RequestRating(Callback callback) override;
  void DisableRequests() override;
  std::string SupportEmail() const override { return {}; }
  std::string StoreReviewLink() const override { return {}; }

 private:
  bool disabled_ = false;
};

}  // namespace platform
