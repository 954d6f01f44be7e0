/*
 * Gives the screens one set of static calls, most of which pass straight on to helpers elsewhere
 * in the game. Two parts do work of their own: the music and sound toggles, which share
 * ToggleWithImage to change a switch together with its button's opacity, and
 * CheckAndWriteFilenames, which turns a folder listing into the hub's language list.
 */
#include "game/screens/StaticBehaviors.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/TextForms.h"
#include "game/data/CoinCounter.h"
#include "game/data/DataManager.h"
#include "game/data/Haptics.h"
#include "game/data/LevelInfo.h"
#include "game/data/MusicManager.h"
#include "game/puzzle/Hints.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LevelManager.h"

namespace game {
namespace {

// Red, green and blue are zero, so adding or subtracting this moves the alpha and leaves the tint
// alone.
constexpr engine::Color kHalfAlpha{0, 0, 0, 0.5f};

// Lowers the image's alpha by half when the switch was on, raises it when off.
void ToggleWithImage(engine::Button* button, bool wasOn, void (MusicManager::*set)(bool)) {
  MusicManager* music = MusicManager::instance.Get();
  // With no button or no manager, neither the picture nor the switch changes. A button without an
  // image still flips the switch.
  if (!button || !music) return;
  // The alpha is moved, not set: 1.0 switched off becomes 0.5, and switched on again 1.0. The
  // image must therefore start out matching the switch.
  if (auto* image = button->GetComponent<engine::Image>())
    image->color = wasOn ? image->color - kHalfAlpha : image->color + kHalfAlpha;
  (music->*set)(!wasOn);
}

}  // namespace

void StaticBehaviors::VibrateTaptic(platform::HapticNotification tapticNotifcation, int vibrateType) {
  haptics::Vibrate(tapticNotifcation, vibrateType);
}

void StaticBehaviors::MusicClick(engine::Button* button) {
  MusicManager* music = MusicManager::instance.Get();
  if (music) ToggleWithImage(button, music->isMusic, &MusicManager::SetMusic);
}

void StaticBehaviors::SoundsClick(engine::Button* button) {
  MusicManager* music = MusicManager::instance.Get();
  if (music) ToggleWithImage(button, music->isSounds, &MusicManager::SetSound);
}

std::string StaticBehaviors::CoinsText(int32_t coins) { return coins::CounterText(coins); }

void StaticBehaviors::SetCoinsText() { coins::RefreshCounter(); }

void StaticBehaviors::AnimateSpendCoins(engine::Transform* _object) { coins::PulseCounter(_object); }

// Takes `rightLetters` by mutable reference, unlike RemoveWrongLetters, so the call can change the
// caller's list.
bool StaticBehaviors::RevealLetter(const std::vector<engine::Ref<LetterField>>& fields,
                                   const std::vector<engine::Ref<Letter>>& letters, std::vector<char32_t>& rightLetters,
                                   const std::function<void(bool)>& checkResult,
                                   const std::function<void()>& onRevealSucess) {
  return LetterEntry::RevealLetter(fields, letters, rightLetters, checkResult, onRevealSucess);
}

void StaticBehaviors::RemoveWrongLetters(const std::vector<engine::Ref<LetterField>>& fields,
                                         const std::vector<engine::Ref<Letter>>& letters,
                                         const std::vector<char32_t>& rightLetters) {
  LetterEntry::RemoveWrongLetters(fields, letters, rightLetters);
}

bool StaticBehaviors::EnoughCoinsForHint(int hint, bool isSoundNeeded) { return Hints::CanAfford(hint, isSoundNeeded); }

void StaticBehaviors::OnLevelComplete(const std::shared_ptr<LevelInfo>& data) { LevelManager::LeaveSolvedLevel(data); }

std::string StaticBehaviors::FirstCharToUpper(const std::string& value) { return text::FirstCharToUpper(value); }

void StaticBehaviors::LoadScene(const std::string& name) { engine::SceneManager::LoadScene(name); }

void StaticBehaviors::LoadScene(int index) { engine::SceneManager::LoadScene(index); }

// Replaces the whole list or leaves it untouched: names are gathered apart and moved into the hub
// at the end, and the early return comes before any change.
void StaticBehaviors::CheckAndWriteFilenames() {
  auto* hub = engine::Object::FindObjectOfType<DataManager>();
  const std::string folder = engine::FileSystem::StreamingAssetsPath();
  // One message serves three cases: no hub, no folder path, or a folder that does not exist.
  if (!hub || folder.empty() || !engine::FileSystem::Exists(folder)) {
    engine::Log::Error("Cant check languages names, DataManager is not founded on the scene");
    return;
  }
  std::vector<std::string> names;
  for (const std::string& file : engine::FileSystem::ListFiles(folder)) {
    // The last dot decides, where CutNames uses the first: "a.b.json" gives "a.b",
    // "english.json.meta" is skipped, and a name without a dot is kept whole. Two files that
    // differ only in extension give the same name twice.
    const size_t dot = file.rfind('.');
    if (dot != std::string::npos && file.compare(dot, std::string::npos, ".meta") == 0) continue;
    names.push_back(dot == std::string::npos ? file : file.substr(0, dot));
  }
  hub->Languages = std::move(names);
}

std::vector<std::string> StaticBehaviors::CutNames(const std::vector<std::string>& array) {
  return text::CutNames(array);
}

}  // namespace game
