#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Frame times are sums of a fixed step; this absorbs their rounding so a
// tween ends on the frame its duration says, never one late.
constexpr double kEpsilon = 1e-6;

// Ids are unique across engines, so a handle kept from an earlier run never
// names a tween of a later one.
uint64_t NextId() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddFrameHook(FramePhase::AfterSequences, [this] { Update(); });
}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
  return Engine::HasCurrent() ? &Engine::Current().Module<TweenManager>() : nullptr;
}

TweenHandle TweenManager::Start(TweenTrack track) {
  auto entry = std::make_unique<Entry>();
  entry->id = NextId();
  entry->track = std::move(track);
  // Inside a frame this is the frame's time, so the frame it was made in
  // counts as its time zero; between frames the next frame is one step in.
  entry->createdAt = engine_.Time();
  const uint64_t id = entry->id;
  entries_.push_back(std::move(entry));
  engine_.RequestFrame();
  return TweenHandle(id);
}

TweenManager::Entry* TweenManager::Find(uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<Entry>& e, uint64_t wanted) { return e->id < wanted; });
  return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool TweenManager::Live(const Entry& entry) {
  return !entry.done && (entry.track.target.generation == 0 || Trackable::Alive(entry.track.target));
}

int TweenManager::KillAll(TrackedId target, bool complete) {
  int killed = 0;
  // By index: a completion callback may start new tweens.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.track.target == target && Live(entry)) {
      Kill(entry, complete);
      ++killed;
    }
  }
  return killed;
}

bool TweenManager::IsTweening(TrackedId target) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->track.target == target && Live(*e); });
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return Live(*e); }));
}

void TweenManager::Update() {
  const double now = engine_.Time();
  // By index, and finished entries are only swept afterwards: callbacks may
  // start or kill tweens while this runs.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (!entry.done) Step(entry, now);
  }
  std::erase_if(entries_, [](const auto& e) { return !Live(*e); });
  if (!entries_.empty()) engine_.RequestFrame();
}

void TweenManager::Begin(Entry& entry) {
  entry.started = true;
  if (entry.track.begin) entry.track.begin();
}

void TweenManager::Step(Entry& entry, double now) {
  if (!Live(entry)) {
    entry.done = true;  // the target is gone: no value, no callback
    return;
  }
  const double t = now - entry.createdAt - entry.delay;
  if (t < -kEpsilon) return;
  if (!entry.started) Begin(entry);
  const double duration = entry.track.duration;
  if (entry.loops > 0 && t >= duration * entry.loops - kEpsilon) {
    Finish(entry);
    return;
  }
  if (duration <= 0) {
    entry.track.apply(1);
    return;
  }
  const double leg = std::floor((std::max(t, 0.0) + kEpsilon) / duration);
  // A frame on a leg boundary starts the next leg at exactly its start.
  const double intoLeg = t - leg * duration;
  const double progress = intoLeg < kEpsilon ? 0.0 : std::min(intoLeg / duration, 1.0);
  const bool backwards = entry.loopType == LoopType::Yoyo && std::fmod(leg, 2.0) == 1.0;
  const float fraction = static_cast<float>(backwards ? 1 - progress : progress);
  entry.track.apply(EaseValue(entry.track.ease, fraction));
}

void TweenManager::Finish(Entry& entry) {
  const bool endsAtStart = entry.loopType == LoopType::Yoyo && (entry.loops < 0 || entry.loops % 2 == 0);
  entry.track.apply(endsAtStart ? 0.0f : 1.0f);
  entry.done = true;
  // Moved out first: the callback may kill or start tweens, including this one's target's.
  if (auto callback = std::move(entry.onComplete)) callback();
}

void TweenManager::Kill(Entry& entry, bool complete) {
  if (!Live(entry)) return;
  if (!complete) {
    entry.done = true;
    return;
  }
  if (!entry.started) Begin(entry);
  Finish(entry);
}

}  // namespace engine
