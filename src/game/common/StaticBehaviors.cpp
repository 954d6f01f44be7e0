#include "game/common/StaticBehaviors.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "platform/Services.h"

namespace game {
namespace {

constexpr engine::Color kHalfAlpha{0, 0, 0, 0.5f};

// Lowers the image's alpha by half when the switch was on, raises it when off.
void ToggleWithImage(engine::Button* button, bool wasOn, void (MusicManager::*set)(bool)) {
  MusicManager* music = MusicManager::instance.Get();
  if (!button || !music) return;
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
  if (music) ToggleWithImage(button, music->isMusic, &MusicManager::SetMusic);
}

void StaticBehaviors::SoundsClick(engine::Button* button) {
  MusicManager* music = MusicManager::instance.Get();
  if (music) ToggleWithImage(button, music->isSounds, &MusicManager::SetSound);
}

}  // namespace game
