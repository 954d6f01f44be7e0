#include "game/data/MusicManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/data/PlayerSwitches.h"

namespace game {

// Without a dot, find gives npos, which substr takes as the whole string.
std::string MusicManager::SoundName(const std::string& assetName) { return assetName.substr(0, assetName.find('.')); }

namespace {

// Nothing of a manager's music reaches the player.
bool Silent(const MusicManager& manager) {
  const engine::AudioSource* music = manager.musicPlayer.Get();
  return music == nullptr || music->Mute() || !music->IsPlaying();
}

}  // namespace

void MusicManager::Initialize() {
  // The copy this one takes over from is released once nobody can hear its
  // music (a reopened consent scene mutes it first); one still heard plays on.
  MusicManager* older = instance.Get();
  instance = this;
  if (older != nullptr && older != this && Silent(*older)) engine::Object::Destroy(older->Owner());
  // Only an "off" switch is applied: "on" keeps the players as the scene set them.
  const PlayerSwitches switches;
  if (switches.Music() == 0) SetMusic(false);
  if (switches.Sounds() == 0) SetSound(false);

  soundsBag.clear();
  for (const auto& clip : sounds) {
    if (!clip || soundsBag.count(SoundName(clip->Name()))) {
      // Registration stops here; the clips before stay playable.
      engine::Log::Error("There are no sounds available");
      break;
    }
    soundsBag.emplace(SoundName(clip->Name()), clip);
  }
  engine::Object::DontDestroyOnLoad(Owner());
}

void MusicManager::PlaySound(const std::string& name) {
  if (IsSoundEnabled() != 1) return;
  auto it = soundsBag.find(name);
  if (it == soundsBag.end()) return;
  if (auto* player = soundsPlayer.Get()) player->PlayOneShot(it->second);
}

void MusicManager::Play(const std::string& name) {
  if (MusicManager* music = instance.Get()) music->PlaySound(name);
}

void MusicManager::SetMusic(bool state) {
  PlayerSwitches().SetMusic(state);
  if (auto* player = musicPlayer.Get()) player->SetMute(!state);
  isMusic = state;
}

void MusicManager::SetSound(bool state) {
  PlayerSwitches().SetSounds(state);
  if (auto* player = soundsPlayer.Get()) player->SetMute(!state);
  isSounds = state;
}

bool MusicManager::IsMusicEnabled() const { return PlayerSwitches().Music() == 1; }

int MusicManager::IsSoundEnabled() const { return PlayerSwitches().Sounds(); }

}  // namespace game
