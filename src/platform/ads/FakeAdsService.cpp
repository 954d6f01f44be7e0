/*
 * Plays the advertising service from a script: calls from the game are recorded, and events reach
 * the listeners only through Notify. Show reports a start at once, then either ends with the
 * standing result or queues the placement until Finish ends the oldest one. No clock is involved.
 */
#include "platform/ads/FakeAdsService.h"

#include <algorithm>

namespace platform {

template <class Call>
void FakeAdsService::Notify(Call call) {
  // A listener may add or remove listeners while it is told.
  const std::vector<AdsListener*> listeners = listeners_;
  for (AdsListener* listener : listeners)
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) call(*listener);
}

void FakeAdsService::SetReady(const std::string& placementId, bool ready) {
  // Read before the write, so only a change from not ready to ready is announced. An unknown
  // placement counts as the current default: after SetAllReady(true), setting a new one ready
  // announces nothing.
  const bool was = IsReady(placementId);
  ready_[placementId] = ready;
  if (ready && !was) Notify([&](AdsListener& l) { l.OnAdsReady(placementId); });
}

void FakeAdsService::SetAllReady(bool ready) {
  // Becomes the default for placements first asked about later; the loop updates those already
  // known, announcing the ones that change.
  allReady_ = ready;
  for (auto& [placement, state] : ready_) SetReady(placement, ready);
}

bool FakeAdsService::Finish(ShowResult result) {
  if (openShows.empty()) return false;
  const std::string placement = openShows.front();
  // Removed before reporting, so a listener that calls Show or Finish in response finds the queue
  // already up to date.
  openShows.pop_front();
  ReportFinish(placement, result);
  return true;
}

void FakeAdsService::ReportFinish(const std::string& placementId, ShowResult result) {
  Notify([&](AdsListener& l) { l.OnAdsDidFinish(placementId, result); });
}

void FakeAdsService::ReportError(const std::string& message) {
  Notify([&](AdsListener& l) { l.OnAdsError(message); });
}

void FakeAdsService::AddListener(AdsListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void FakeAdsService::RemoveListener(AdsListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void FakeAdsService::Initialize(const std::string& id, bool test) {
  ++initializeCalls;
  gameId = id;
  testMode = test;
}

bool FakeAdsService::IsReady(const std::string& placementId) const {
  auto it = ready_.find(placementId);
  // Asking fixes the default for this placement and lists it in Placements, hence the mutable map.
  if (it == ready_.end()) it = ready_.emplace(placementId, allReady_).first;
  return it->second;
}

void FakeAdsService::Show(const std::string& placementId) {
  // Recorded and started without checking readiness, so a script can run a show at any time.
  shows.push_back(placementId);
  Notify([&](AdsListener& l) { l.OnAdsDidStart(placementId); });
  if (autoResult)
    ReportFinish(placementId, *autoResult);
  else
    openShows.push_back(placementId);
}

void FakeAdsService::ShowBanner(const std::string& placementId) {
  ++bannerShows;
  bannerPlacement = placementId;
  bannerVisible = true;
}

void FakeAdsService::HideBanner() {
  ++bannerHides;
  bannerVisible = false;
}

}  // namespace platform
