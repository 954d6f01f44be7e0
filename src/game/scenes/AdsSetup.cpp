#include "game/scenes/AdsSetup.h"

#include "engine/core/Object.h"
#include "game/data/GameSettings.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/AdsManager.h"

namespace game {

void BuildAdsManager() {
  engine::Object* object = engine::Object::Create("AdsManager");
  // The adapter goes on first so the dispatcher finds it set up and adds no other.
  auto* adapter = object->AddComponent<AdsController>();
  const auto& s = GameSettings::Section("ads");
  GameSettings::Read(s, "gameId", adapter->gameId);
  GameSettings::Read(s, "isTestAd", adapter->isTestAd);
  GameSettings::Read(s, "chestAd", adapter->chestAd);
  GameSettings::Read(s, "ad", adapter->ad);
  GameSettings::Read(s, "banner", adapter->banner);
  object->AddComponent<AdsManager>();
}

}  // namespace game
