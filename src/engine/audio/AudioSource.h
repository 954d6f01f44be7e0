// A sound player attached to an object: one clip to play (looping music),
// any number of overlapping one-shots (effects). Muting silences it without
// stopping or rewinding it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1.0f;

  bool Mute() const { return mute_; }
  void SetMute(bool mute);

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Starts a new copy of `clip` each call; copies overlap.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot);

  // Names of the one-shots started on this source, oldest first.
  const std::vector<std::string>& OneShotsPlayed() const { return oneShotsPlayed_; }

 private:
  bool mute_ = false;
  bool playing_ = false;
  std::vector<std::string> oneShotsPlayed_;
};

}  // namespace engine
