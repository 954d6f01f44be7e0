/*
 * Shows the player's switches and passes each tap to the object that owns the setting. The
 * listeners change a setting in the music manager, the hub or the reader choices and then call
 * UpdateUI, which reads the states back and redraws every row. Nothing is cached here, so the rows
 * follow the owners' values even when a change was made elsewhere.
 */
#include "game/screens/SettingController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/Text.h"
#include "game/common/SceneNames.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "game/data/ReaderChoices.h"
#include "game/data/Strings.h"
#include "game/screens/StaticBehaviors.h"
#include "platform/Services.h"

namespace game {
namespace {

// Stored switches hold 0 or 1; anything else someone wrote reads as off
// rather than indexing past the two states.
size_t State(int stored) { return stored == 1 ? 1 : 0; }

// The button's picture is found by position, as its second child; a button without one, or without
// a text, simply skips that part.
void Show(engine::Button* button, const std::string& label, const std::string& sprite) {
  engine::Object* owner = button->Owner();
  if (auto* text = owner->GetComponentInChildren<engine::Text>(true)) text->text = label;
  if (engine::Object* picture = owner->Child(1))
    if (auto* image = picture->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

void SettingController::Awake() {
  // Checked here rather than in Start: the switches are shown as the popup is enabled.
  if (!(ENGINE_CHECK_WIRED(sound_btn) && ENGINE_CHECK_WIRED(vibrate_btn) && ENGINE_CHECK_WIRED(taptic_btn) &&
        ENGINE_CHECK_WIRED(privacy_btn) && ENGINE_CHECK_WIRED(text_btn) && ENGINE_CHECK_WIRED(motion_btn) &&
        ENGINE_CHECK_WIRED(theme_btn)))
    SetEnabled(false);
}

void SettingController::Start() {
  // Rows for effects the device lacks are hidden, not removed: UpdateUI still writes to them, so
  // their buttons must stay wired.
  if (!platform::Services::GetVibration().HasPredefinedEffects()) vibrate_btn->Owner()->SetActive(false);
  if (!StaticBehaviors::isTapticDevice()) taptic_btn->Owner()->SetActive(false);

  engine::Ref<SettingController> self(this);
  auto wire = [&self](engine::Button* button, void (SettingController::*action)()) {
    // Each listener holds its own copy of self, so the reference captured by wire need not outlive
    // Start.
    button->onClick.AddListener([self, action] { ((*self).*action)(); });
  };
  wire(sound_btn.Get(), &SettingController::SoundBtnListener);
  wire(vibrate_btn.Get(), &SettingController::VibrateBtnListener);
  wire(privacy_btn.Get(), &SettingController::ShowPrivacyPolicy);
  wire(taptic_btn.Get(), &SettingController::TapticBtnListener);
  wire(text_btn.Get(), &SettingController::TextBtnListener);
  wire(motion_btn.Get(), &SettingController::MotionBtnListener);
  wire(theme_btn.Get(), &SettingController::ThemeBtnListener);
}

void SettingController::OnEnable() { UpdateUI(); }

void SettingController::Update() {
  if (engine::PopupTransition::IsOpen(Owner()) && engine::Input::UseKeyDown("Escape"))
    engine::PopupTransition::Close(Owner());
}

// The states serve as indexes into the sprite lists, 0 for off and 1 for on, so each list used
// here needs an entry for both. When the music manager or the hub is absent, its switches read as
// on.
void SettingController::UpdateUI() {
  const MusicManager* music = MusicManager::instance.Get();
  const DataManager* hub = DataManager::Instance();
  const size_t s = State(music ? music->IsSoundEnabled() : 1);
  const size_t v = State(hub ? hub->IsVibrate() : 1);
  const size_t t = State(hub ? hub->IsTaptic() : 1);
  const auto row = [](const char* key, size_t on) {
    return strings::Say(key, {{"state", strings::Say(on ? "settings.on" : "settings.off")}});
  };
  Show(sound_btn.Get(), row("settings.sound", s), sound_sprites[s]);
  Show(vibrate_btn.Get(), row("settings.vibrate", v), vibrate_sprites[v]);
  Show(taptic_btn.Get(), row("settings.taptic", t), vibrate_sprites[t]);
  const size_t large = reader::LargeText() ? 1 : 0, reduced = reader::ReducedMotion() ? 1 : 0;
  Show(text_btn.Get(), row("settings.largeText", large), text_sprites[large]);
  Show(motion_btn.Get(), row("settings.reduceMotion", reduced), motion_sprites[reduced]);
  // The names and theme_sprites must follow the numeric order of reader::Theme. A further theme
  // would need an entry in both, and a larger modulus in ThemeBtnListener.
  const auto theme = static_cast<size_t>(reader::ChosenTheme());
  static constexpr const char* kThemeNames[] = {"settings.themeLight", "settings.themeDark", "settings.themeSystem"};
  Show(theme_btn.Get(), strings::Say("settings.theme", {{"state", strings::Say(kThemeNames[theme])}}),
       theme_sprites[theme]);
}

// One switch drives both sound and music, and the sound state alone decides the direction. If the
// two ever differ, a tap brings them together: with sound on and music off, both end up off.
void SettingController::SoundBtnListener() {
  if (MusicManager* music = MusicManager::instance.Get()) {
    if (music->IsSoundEnabled() == 1) {
      music->SetSound(false);
      music->SetMusic(false);
    } else {
      music->SetMusic(true);
      music->SetSound(true);
    }
  }
  UpdateUI();
}

void SettingController::VibrateBtnListener() {
  // The new state is not assumed here: UpdateUI asks the hub for it.
  if (DataManager* hub = DataManager::Instance()) hub->SetVibrate();
  UpdateUI();
}

void SettingController::TapticBtnListener() {
  if (DataManager* hub = DataManager::Instance()) hub->SetTaptic();
  UpdateUI();
}

void SettingController::TextBtnListener() {
  reader::SetLargeText(!reader::LargeText());
  UpdateUI();
}

void SettingController::MotionBtnListener() {
  // The same choice that MotionOffer stores, so using this switch also counts as an answer.
  reader::SetReducedMotion(!reader::ReducedMotion());
  UpdateUI();
}

void SettingController::ThemeBtnListener() {
  // Steps through the themes in a circle: light (0), dark (1), system (2), then 2 + 1 = 3 wraps to
  // 0.
  const auto next = static_cast<reader::Theme>((static_cast<int>(reader::ChosenTheme()) + 1) % 3);
  // Taken before the change, to compare afterwards. Going from dark to system on a device that is
  // itself dark changes the label but not the colours, so no rebuild is needed.
  const bool dark = reader::DarkColours();
  reader::SetTheme(next);
  UpdateUI();
  // Colours are chosen as a screen is built: build this one again.
  if (reader::DarkColours() != dark) engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().Name());
}

void SettingController::ShowPrivacyPolicy() {
  if (DataManager* hub = DataManager::Instance()) hub->SetPrivacy(true);
  // The player is silenced while the consent screen is up; MainMenuManager::Start lifts the mute
  // when the menu returns, if music is enabled.
  if (MusicManager* music = MusicManager::instance.Get())
    if (engine::AudioSource* player = music->musicPlayer.Get()) player->SetMute(true);
  StaticBehaviors::LoadScene(kPrivacyPolicyScene);
}

}  // namespace game
