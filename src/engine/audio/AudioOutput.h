// Where audio sources send their sound: the SDL backend mixes it, the
// headless runtime stays silent. Sources report every start so the device
// can keep up with mute changes without the source knowing it.
#pragma once

#include <memory>

namespace engine {

class AudioClip;
class AudioSource;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void PlayOneShot(const AudioSource& source, const std::shared_ptr<AudioClip>& clip) = 0;
  virtual void Play(const AudioSource& source) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual void MuteChanged(const AudioSource& source) = 0;

  // Null (the default) is silence.
  static AudioOutput* Current();
  static void SetCurrent(AudioOutput* output);
};

}  // namespace engine
