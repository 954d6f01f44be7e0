// The game's music manager on an object that survives scene loads, playing
// into audio sources that remember what they played, with every sound the
// game names. Made inside a running harness, before the scenes that use it.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/data/MusicManager.h"

namespace testsupport {

struct RecordedSounds {
  RecordedSounds() {
    engine::Object* object = engine::Object::Create("Music");
    engine::Object::DontDestroyOnLoad(object);
    music = object->AddComponent<engine::AudioSource>();
    effects = object->AddComponent<engine::AudioSource>();
    auto* manager = object->AddComponent<game::MusicManager>();
    for (const char* name : {"blup", "coins", "wrong", "delete", "start", "reward", "WrongAns"})
      manager->sounds.push_back(std::make_shared<engine::AudioClip>(name, std::string(name) + ".wav"));
    manager->musicPlayer = music;
    manager->soundsPlayer = effects;
  }

  // How often the effect `name` was played.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& played : effects->OneShotsPlayed()) n += played == name ? 1 : 0;
    return n;
  }
  size_t Total() const { return effects->OneShotsPlayed().size(); }

  engine::AudioSource* music = nullptr;
  engine::AudioSource* effects = nullptr;
};

}  // namespace testsupport
