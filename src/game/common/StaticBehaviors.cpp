/*
 * Carries out the game's shared actions by passing them on to the managers: setting toggles, the
 * coin display, hints, the step after a finished level, and names of words and files. The managers
 * are looked up on each call, and a missing one turns the action into nothing, a refusal or a
 * return to the start menu. Settings, balance and the count of completions live in those managers;
 * what is kept here is the map of running pulses. Revealing and removing letters goes straight to
 * LetterEntry, while the check for coins judges the balance without taking from it.
 */
#include "game/common/StaticBehaviors.h"

#include <exception>
#include <unordered_map>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/LevelInfo.h"
#include "game/data/MusicManager.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterEntry.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LevelManager.h"
#include "game/rewards/AdsManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/Services.h"

namespace game {
namespace {

// Completions of a run between two interstitial advertisements.
constexpr int kInterstitialEvery = 3;

// Colour parts are 0, so adding or subtracting it moves the opacity alone: 1 becomes 0.5 and the
// next click brings it back to 1.
constexpr engine::Color kHalfAlpha{0, 0, 0, 0.5f};
constexpr engine::Vec3 kPulseDepth{0.2f, 0.2f, 0};
constexpr double kPulseLeg = 0.25;
// Yoyo legs run there and back, so the number must be even for the object to end at the scale it
// started from; 4 legs of 0.25 make one second.
constexpr int kPulseLegs = 4;

// The running pulse of each object, by its transform's handle.
std::unordered_map<uint64_t, engine::TweenHandle>& Pulses() {
  static std::unordered_map<uint64_t, engine::TweenHandle> pulses;
  return pulses;
}

// Index in the upper 32 bits, generation in the lower: index 2 with generation 3 gives
// 0x200000003. Ids that share an index but not a generation get separate entries.
uint64_t Key(engine::TrackedId id) { return (uint64_t{id.index} << 32) | id.generation; }

// Lowers the image's alpha by half when the switch was on, raises it when off.
void ToggleWithImage(engine::Button* button, bool wasOn, void (MusicManager::*set)(bool)) {
  MusicManager* music = MusicManager::instance.Get();
  if (!button || !music) return;
  // A button without an image still switches the setting; just the visible sign is left out.
  if (auto* image = button->GetComponent<engine::Image>())
    image->color = wasOn ? image->color - kHalfAlpha : image->color + kHalfAlpha;
  (music->*set)(!wasOn);
}

}  // namespace

void StaticBehaviors::VibrateTaptic(platform::HapticNotification, int vibrateType) {
  DataManager* hub = DataManager::Instance();
  if (hub && hub->IsVibrate() == 1) platform::Services::GetVibration().PlayPredefined(vibrateType);
}

void StaticBehaviors::MusicClick(engine::Button* button) {
  MusicManager* music = MusicManager::instance.Get();
  // The flag is read before the setter runs, so the image and the setting both start from the same
  // old state.
  if (music) ToggleWithImage(button, music->isMusic, &MusicManager::SetMusic);
}

void StaticBehaviors::SoundsClick(engine::Button* button) {
  MusicManager* music = MusicManager::instance.Get();
  if (music) ToggleWithImage(button, music->isSounds, &MusicManager::SetSound);
}

std::string StaticBehaviors::CoinsText(int32_t coins) {
  // A negative amount also takes this way and is written in full. Above 999 the division drops the
  // rest: 1000 and 1999 both give "1K", 25400 gives "25K".
  if (coins <= 999) return std::to_string(coins);
  return std::to_string(coins / 1000) + "K";
}

void StaticBehaviors::SetCoinsText() {
  DataManager* hub = DataManager::Instance();
  engine::Object* counter = engine::Object::FindWithTag("coinText");
  engine::Text* text = counter ? counter->GetComponent<engine::Text>() : nullptr;
  if (hub && text) text->text = CoinsText(hub->GetCoinsCount());
}

void StaticBehaviors::AnimateSpendCoins(engine::Transform* _object) {
  if (!_object) return;
  auto& pulses = Pulses();
  // Ended pulses are swept out first, so the map holds no more than the pulses still running plus
  // the new one.
  std::erase_if(pulses, [](const auto& entry) { return !entry.second.IsActive(); });
  const uint64_t key = Key(_object->Id());
  // Must come before localScale is read below. Killed halfway through a shrink at 0.9, the object
  // would otherwise take 0.9 as its full size, shrink to 0.7 and stay too small; completing the
  // old pulse brings it back to 1 first.
  if (auto it = pulses.find(key); it != pulses.end()) it->second.Kill(true);
  pulses[key] = engine::Tween::Scale(_object, _object->localScale - kPulseDepth, kPulseLeg)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(kPulseLegs, engine::LoopType::Yoyo);
}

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

bool StaticBehaviors::EnoughCoinsForHint(int hint, bool isSoundNeeded) {
  const DataManager* hub = DataManager::Instance();
  const std::vector<int>& prices = LevelManager::GetCostValues();
  // A hint outside the price list costs 0. Testing for a negative number before the cast matters,
  // as -1 would become a huge index.
  const int price = hint >= 0 && static_cast<size_t>(hint) < prices.size() ? prices[static_cast<size_t>(hint)] : 0;
  if (hub && hub->GetCoinsCount() >= price) return true;
  if (isSoundNeeded)
    if (MusicManager* music = MusicManager::instance.Get()) music->PlaySound("wrong");
  // On a refusal the counter is brought up to date, so the player sees the balance that was
  // judged.
  SetCoinsText();
  return false;
}

void StaticBehaviors::OnLevelComplete(const std::shared_ptr<LevelInfo>& data) {
  DataManager* hub = DataManager::Instance();
  std::string next = kGameScene;
  if (data && hub) {
    try {
      // With a dirLength of 20, level 20 still opens the game scene and level 21 leads to the
      // start menu.
      if (data->currentLevel > hub->GetData(data->directoryName).dirLength) next = kStartMenuScene;
    } catch (const std::exception&) {
      // The category has no puzzle left to open.
      next = kStartMenuScene;
    }
  } else {
    next = kStartMenuScene;
  }
  engine::SceneManager::LoadScene(next);
  ++DataManager::gameCount;
  // Counted over all categories together, after the scene change was asked for: completions 3, 6
  // and 9 show an advertisement, the ones between do not.
  if (DataManager::gameCount % kInterstitialEvery == 0)
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
}

std::string StaticBehaviors::FirstCharToUpper(const std::string& value) {
  // Decoded first so that each index is one whole letter; on the bytes, a letter such as "é" would
  // be split. "hELLO wORLD" becomes "Hello World".
  std::u32string text = engine::Utf8::Decode(value);
  for (size_t i = 0; i < text.size(); ++i) {
    const bool wordStart = i == 0 || text[i - 1] == U' ';
    if (wordStart && engine::Utf8::IsLower(text[i]))
      text[i] = engine::Utf8::ToUpper(text[i]);
    else if (!wordStart && engine::Utf8::IsUpper(text[i]))
      text[i] = engine::Utf8::ToLower(text[i]);
  }
  return engine::Utf8::Encode(text);
}

void StaticBehaviors::LoadScene(const std::string& name) { engine::SceneManager::LoadScene(name); }

void StaticBehaviors::LoadScene(int index) { engine::SceneManager::LoadScene(index); }

void StaticBehaviors::CheckAndWriteFilenames() {
  auto* hub = engine::Object::FindObjectOfType<DataManager>();
  const std::string folder = engine::FileSystem::StreamingAssetsPath();
  // On this way out the hub, if there is one, keeps the list it had.
  if (!hub || folder.empty() || !engine::FileSystem::Exists(folder)) {
    engine::Log::Error("Cant check languages names, DataManager is not founded on the scene");
    return;
  }
  std::vector<std::string> names;
  for (const std::string& file : engine::FileSystem::ListFiles(folder)) {
    const size_t dot = file.rfind('.');
    // "english.json.meta" is skipped while "english.json" gives "english". The search runs from
    // the end, so "a.b.json" keeps "a.b", unlike CutNames, which cuts at the first dot.
    if (dot != std::string::npos && file.compare(dot, std::string::npos, ".meta") == 0) continue;
    names.push_back(dot == std::string::npos ? file : file.substr(0, dot));
  }
  hub->Languages = std::move(names);
}

std::vector<std::string> StaticBehaviors::CutNames(const std::vector<std::string>& array) {
  // Backslash and dot are single bytes that never occur inside a longer
  // UTF-8 sequence, so cutting the bytes keeps every letter whole.
  std::vector<std::string> names;
  names.reserve(array.size());
  for (const std::string& entry : array) {
    // The folder part goes first, so a dot in a folder name can't cut the result short:
    // "v1.2\\deutsch.json" gives "deutsch".
    const size_t slash = entry.rfind('\\');
    std::string name = slash == std::string::npos ? entry : entry.substr(slash + 1);
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace game
