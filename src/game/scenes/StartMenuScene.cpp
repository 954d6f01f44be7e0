#include "game/scenes/StartMenuScene.h"

#include "engine/core/Object.h"
#include "game/data/DataManager.h"
#include "game/scenes/GameSettings.h"

namespace game {
namespace {

void ApplyHubSettings(DataManager& hub) {
  const auto& s = GameSettings::Section("dataManager");
  GameSettings::ReadColors(s, "colors", hub.colors);
  GameSettings::Read(s, "howMuchLettersOnBoard", hub.howMuchLettersOnBoard);
  GameSettings::Read(s, "defaultWinCoins", hub.defaultWinCoins);
  GameSettings::Read(s, "startCoins", hub.startCoins);
  GameSettings::Read(s, "enableLevelLocking", hub.enableLevelLocking);
  GameSettings::Read(s, "unlockedAtStart", hub.unlockedAtStart);
  GameSettings::Read(s, "unlockStep", hub.unlockStep);
  GameSettings::Read(s, "unlockDoodlesCount", hub.unlockDoodlesCount);
  GameSettings::Read(s, "RemoveClearButtons", hub.RemoveClearButtons);
  GameSettings::Read(s, "Languages", hub.Languages);
  GameSettings::Read(s, "hintsCost", hub.hintsCost);
}

}  // namespace

void BuildStartMenuScene() {
  engine::Object* hubObject = engine::Object::Create("DataManager");
  ApplyHubSettings(*hubObject->AddComponent<DataManager>());
}

}  // namespace game
