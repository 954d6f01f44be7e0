/*
 * Runs the start menu with the help of two static flags that outlive a scene load. One lets Awake
 * start the notification service a single time per run; the other is set by the level grid and
 * used up by the next Start.
 */
#include "game/screens/MainMenuManager.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RunState.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Input.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "game/screens/StaticBehaviors.h"
#include "platform/Services.h"

namespace game {

// Called while statics are initialised, through runResetRegistered_. Statics keep their values
// when a new run begins in the same process, so both flags are put back here.
bool MainMenuManager::RegisterRunReset() {
  return engine::RunState::OnNewRun([] {
    runtimeInitialized_ = false;
    openListNext_ = false;
  });
}

void MainMenuManager::Awake() {
  // Checked here rather than in Start: the counter is written as the menu is enabled.
  if (!(ENGINE_CHECK_WIRED(directorys) && ENGINE_CHECK_WIRED(coinText))) SetEnabled(false);
  if (runtimeInitialized_) return;
  runtimeInitialized_ = true;
  platform::Services::GetLocalNotifications().Initialize();
  engine::Log::Info("Runtime intialize called");
}

void MainMenuManager::OnEnable() {
  const DataManager* hub = DataManager::Instance();
  if (hub) coinText->text = StaticBehaviors::CoinsText(hub->GetCoinsCount());
}

void MainMenuManager::Start() {
  // Reads and clears the flag in one step, so the list opens by itself for one menu only.
  if (std::exchange(openListNext_, false)) engine::PopupTransition::Open(directorys.Get());
  MusicManager* music = MusicManager::instance.Get();
  if (!music || !music->IsMusicEnabled()) return;
  // Lifts the mute that SettingController::ShowPrivacyPolicy sets, unless the player has music
  // switched off.
  if (engine::AudioSource* player = music->musicPlayer.Get()) player->SetMute(false);
}

void MainMenuManager::Update() {
  // The popups above the list take the key first when they are up.
  const engine::Object* list = directorys.Get();
  if (engine::PopupTransition::IsOpen(list) && engine::Input::UseKeyDown("Escape")) BackHandler();
}

void MainMenuManager::PlayHandler() {
  MusicManager::Play("blup");
  engine::PopupTransition::Open(directorys.Get());
}

void MainMenuManager::BackHandler() {
  MusicManager::Play("blup");
  engine::PopupTransition::Close(directorys.Get());
}

}  // namespace game
