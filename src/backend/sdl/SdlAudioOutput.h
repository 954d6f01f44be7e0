// Plays audio sources through SDL2_mixer. Clips are WAV files loaded once
// per path. One-shots take any free channel, so they overlap; a source's
// own clip (the music) gets a channel of its own and loops if asked. Muting
// sets the volume to zero without stopping, so unmuting resumes in place.
// When no audio device opens, one warning is logged and everything stays
// silent.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace sdl {

class SdlAudioOutput : public engine::AudioOutput {
 public:
  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool IsOpen() const { return open_; }

  void PlayOneShot(const engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip) override;
  void Play(const engine::AudioSource& source) override;
  void Stop(const engine::AudioSource& source) override;
  void MuteChanged(const engine::AudioSource& source) override;

  // The channel playing the source's own clip, or -1.
  int ChannelOf(const engine::AudioSource& source) const;
  // Channels of the source still sounding (its clip and its one-shots).
  std::vector<int> ChannelsOf(const engine::AudioSource& source) const;
  // 0..MIX_MAX_VOLUME.
  int ChannelVolume(int channel) const;

 private:
  struct Playing {
    const engine::AudioSource* source;
    Mix_Chunk* chunk;
  };

  Mix_Chunk* Chunk(const engine::AudioClip& clip);
  static int VolumeOf(const engine::AudioSource& source);
  int FreeOwnChannel() const;
  int FreeChannel();
  bool StillPlaying(int channel, const Playing& playing) const;

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;       // by path; null when unreadable
  std::map<const engine::AudioSource*, int> own_;  // a source's own clip
  std::map<int, Playing> oneShots_;                // by channel
  int channels_ = 0;
};

}  // namespace sdl
