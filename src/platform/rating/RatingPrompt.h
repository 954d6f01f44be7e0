// The store's own "rate this game" prompt. The game asks whether a request
// may be made now (the store keeps its own limits), shows it with the
// default dialog and hears back the player's choice.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class RatingAction { Refuse, Postpone, Feedback, Rate };

class RatingPrompt {
 public:
  using Callback = std::function<void(RatingAction)>;

  virtual ~RatingPrompt() = default;
  virtual bool CanRequestRating() const = 0;
  virtual void RequestRating(Callback callback) = 0;
  // No more requests, for good.
  virtual void DisableRequests() = 0;
  // Where feedback mail goes; empty when none is configured.
  virtual std::string SupportEmail() const = 0;
  // The store page that opens on review; empty where there is no store.
  virtual std::string StoreReviewLink() const = 0;
};

}  // namespace platform
