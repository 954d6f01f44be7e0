// Background music and named sound effects. Effects are looked up by
// sound name (the clip's asset name up to its first dot) and played
// one-shot; the two switches mute the players without stopping them.
// Once started it survives scene loads; a newer copy takes over `instance`
// and releases the older one when its music is silent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class MusicManager : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> sounds;
  engine::Ref<engine::AudioSource> musicPlayer;
  engine::Ref<engine::AudioSource> soundsPlayer;
  bool isMusic = true;
  bool isSounds = true;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> soundsBag;
  inline static engine::Ref<MusicManager> instance;

  void Initialize();
  void PlaySound(const std::string& name);
  // PlaySound on the live manager; without one (a scene opened on its own)
  // nothing plays.
  static void Play(const std::string& name);
  void SetMusic(bool state);
  void SetSound(bool state);
  bool IsMusicEnabled() const;
  int IsSoundEnabled() const;

  // "blup.v2" -> "blup"; a name without a dot is used whole.
  static std::string SoundName(const std::string& assetName);

 protected:
  void Start() override { Initialize(); }
};

}  // namespace game
