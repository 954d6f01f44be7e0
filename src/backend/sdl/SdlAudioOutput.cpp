/*
 * Maps engine audio sources onto SDL_mixer channels. Play gives a source one lasting channel,
 * recorded in own_ until Stop or a failed restart removes it, while PlayOneShot takes an idle
 * channel and records it in oneShots_. Those records can outlive their sound, so they are checked
 * against the mixer before a channel is touched. Both paths load through Chunk, whose cache owns
 * the samples until the destructor. If the constructor fails, open_ stays false and the playing
 * calls do nothing.
 */
#include "backend/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace sdl {
namespace {

// The first channels are kept for sources' own clips (the music).
constexpr int ownChannels = 4;
// 4 of the 16 are set apart, leaving 12 to share; FreeChannel doubles the total to 32, then 64.
constexpr int firstChannelCount = 16;
constexpr int maxChannelCount = 64;

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("No audio, the game stays silent: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Log::Warning(std::string("No audio, the game stays silent: ") + Mix_GetError());
    // Undone here because the destructor returns early while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  channels_ = Mix_AllocateChannels(firstChannelCount);
  Mix_ReserveChannels(ownChannels);
}

SdlAudioOutput::~SdlAudioOutput() {
  // Comes before the open_ test, so an output that failed to open is unregistered too.
  if (engine::AudioOutput::Current() == this) engine::AudioOutput::SetCurrent(nullptr);
  if (!open_) return;
  // -1 halts every channel, before the chunks they read are freed.
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load is cached as null, so a bad file is warned about once and not tried again.
Mix_Chunk* SdlAudioOutput::Chunk(const engine::AudioClip& clip) {
  auto it = chunks_.find(clip.Path());
  if (it != chunks_.end()) return it->second;
  // The file is opened and closed here: the mixer forgets to close it
  // when the contents are not a sound it knows.
  Mix_Chunk* chunk = nullptr;
  if (SDL_RWops* file = SDL_RWFromFile(clip.Path().c_str(), "rb")) {
    chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
  }
  if (!chunk) engine::Log::Warning("Sound '" + clip.Name() + "' can't be played: " + Mix_GetError());
  chunks_.emplace(clip.Path(), chunk);
  return chunk;
}

int SdlAudioOutput::VolumeOf(const engine::AudioSource& source) {
  if (source.Mute()) return 0;
  // A volume of 0.5 gives 64 of 128; 1.7 is clamped to 1 and gives 128.
  return static_cast<int>(std::lround(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool SdlAudioOutput::StillPlaying(int channel, const Playing& playing) const {
  // The channel may since have been reused, so being busy is not enough: it must still hold the
  // recorded chunk.
  return Mix_Playing(channel) && Mix_GetChunk(channel) == playing.chunk;
}

int SdlAudioOutput::FreeOwnChannel() const {
  for (int channel = 0; channel < ownChannels; ++channel) {
    // Judged by own_, not by the mixer: a clip that has ended keeps its channel until Stop.
    const bool taken =
        std::any_of(own_.begin(), own_.end(), [&](const auto& entry) { return entry.second == channel; });
    if (!taken) return channel;
  }
  return -1;
}

// An idle channel is chosen first so its volume is set before it sounds.
int SdlAudioOutput::FreeChannel() {
  for (;;) {
    for (int channel = ownChannels; channel < channels_; ++channel) {
      if (Mix_Playing(channel)) continue;
      // Own clips can overflow into this range; their channels stay taken even when silent.
      if (own_.end() != std::find_if(own_.begin(), own_.end(), [&](const auto& e) { return e.second == channel; }))
        continue;
      return channel;
    }
    if (channels_ >= maxChannelCount) return -1;
    channels_ = Mix_AllocateChannels(std::min(channels_ * 2, maxChannelCount));
  }
}

void SdlAudioOutput::PlayOneShot(const engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip) {
  if (!open_ || !clip) return;
  Mix_Chunk* chunk = Chunk(*clip);
  if (!chunk) return;
  const int channel = FreeChannel();
  if (channel < 0) return;  // every channel busy: this one is dropped
  Mix_Volume(channel, VolumeOf(source));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) return;
  // Replaces any record left by an earlier sound on this channel.
  oneShots_[channel] = {&source, chunk};
}

void SdlAudioOutput::Play(const engine::AudioSource& source) {
  if (!open_ || !source.clip) return;
  Mix_Chunk* chunk = Chunk(*source.clip);
  if (!chunk) return;
  int channel = ChannelOf(source);
  if (channel >= 0) {
    // Playing again restarts the clip on the channel it already has.
    Mix_HaltChannel(channel);
  } else {
    channel = FreeOwnChannel();
    // With all four own channels taken, a fifth source borrows a shared one.
    if (channel < 0) channel = FreeChannel();
    if (channel < 0) return;
  }
  Mix_Volume(channel, VolumeOf(source));
  if (Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0) < 0) {
    own_.erase(&source);
    return;
  }
  // A finished one-shot may still be recorded here; left in place, its source's Stop could halt
  // this clip.
  oneShots_.erase(channel);
  own_[&source] = channel;
}

void SdlAudioOutput::Stop(const engine::AudioSource& source) {
  if (!open_) return;
  if (auto it = own_.find(&source); it != own_.end()) {
    Mix_HaltChannel(it->second);
    own_.erase(it);
  }
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    // A stale record is erased without halting, as the channel may now play another source's
    // sound.
    if (it->second.source == &source && StillPlaying(it->first, it->second)) Mix_HaltChannel(it->first);
    it = it->second.source == &source ? oneShots_.erase(it) : std::next(it);
  }
}

void SdlAudioOutput::MuteChanged(const engine::AudioSource& source) {
  if (!open_) return;
  const int volume = VolumeOf(source);
  if (auto it = own_.find(&source); it != own_.end()) Mix_Volume(it->second, volume);
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    if (!StillPlaying(it->first, it->second)) {
      // Finished one-shots of any source are dropped along the way.
      it = oneShots_.erase(it);
      continue;
    }
    if (it->second.source == &source) Mix_Volume(it->first, volume);
    ++it;
  }
}

int SdlAudioOutput::ChannelOf(const engine::AudioSource& source) const {
  auto it = own_.find(&source);
  return it == own_.end() ? -1 : it->second;
}

std::vector<int> SdlAudioOutput::ChannelsOf(const engine::AudioSource& source) const {
  std::vector<int> channels;
  if (!open_) return channels;
  // ChannelOf still answers after the clip has ended, so the mixer is asked too.
  if (int own = ChannelOf(source); own >= 0 && Mix_Playing(own)) channels.push_back(own);
  for (const auto& [channel, playing] : oneShots_)
    if (playing.source == &source && StillPlaying(channel, playing)) channels.push_back(channel);
  return channels;
}

// A volume of -1 only queries the channel.
int SdlAudioOutput::ChannelVolume(int channel) const { return open_ ? Mix_Volume(channel, -1) : 0; }

}  // namespace sdl
