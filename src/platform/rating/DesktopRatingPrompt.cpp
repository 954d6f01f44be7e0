#include "platform/rating/DesktopRatingPrompt.h"

#include "engine/core/Log.h"

namespace platform {

bool DesktopRatingPrompt::CanRequestRating() const { return !disabled_; }

void DesktopRatingPrompt::RequestRating(Callback /*callback*/) { engine::Log::Info("Rating prompt requested"); }

void DesktopRatingPrompt::DisableRequests() { disabled_ = true; }

}  // namespace platform
