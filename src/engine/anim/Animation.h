// Plays named clips on its object: one at a time, from the start, sampled
// at once when played so the first frame already shows the clip's start.
// When the object is enabled, the default clip plays if playAutomatically
// is set; switching the object off stops whatever plays, leaving the
// values where they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animation : public Behaviour {
 public:
  std::string clip;  // the default clip's name
  bool playAutomatically = true;

  // Replaces a clip of the same name.
  void AddClip(AnimationClip clip);
  // One of AnimationClips::Standard; false for an unknown name.
  bool AddStandardClip(std::string_view name);
  const AnimationClip* GetClip(std::string_view name) const;

  // Stops the clip playing and plays this one from its start. A stock clip
  // (AnimationClips::Standard) is added on first use when none of that name
  // was. False for an unknown name (with a warning) or while switched off.
  bool Play(std::string_view name);
  bool Play() { return Play(clip); }
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying() const { return playing_.has_value(); }
  void Stop() { playing_.reset(); }

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  friend class AnimationSystem;
  bool Advance(double now);

  std::vector<AnimationClip> clips_;
  std::optional<size_t> playing_;  // index into clips_
  double startTime_ = 0;
};

}  // namespace engine
