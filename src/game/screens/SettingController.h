// The settings popup of the start menu: one sound switch for music and
// effects together, a vibration switch (only on devices with predefined
// vibration effects), a haptics switch (hidden: no supported device has a
// haptic engine) and the privacy button, which withdraws consent and
// reopens the consent scene. Every label and picture is read back from the
// stored switches after each press.
#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class SettingController : public engine::Behaviour {
 public:
  // Each switch: a label text among its children and, as child 1, the
  // state picture.
  engine::Ref<engine::Button> sound_btn;
  engine::Ref<engine::Button> vibrate_btn;
  engine::Ref<engine::Button> taptic_btn;
  engine::Ref<engine::Button> privacy_btn;
  engine::Ref<engine::Button> text_btn;        // larger text
  engine::Ref<engine::Button> motion_btn;      // reduced motion
  engine::Ref<engine::Button> theme_btn;       // light, dark, as the system asks
  std::array<std::string, 2> sound_sprites;    // 0 off, 1 on
  std::array<std::string, 2> vibrate_sprites;  // 0 off, 1 on; also the haptics switch's
  std::array<std::string, 2> text_sprites;     // 0 normal, 1 large
  std::array<std::string, 2> motion_sprites;   // 0 full, 1 reduced
  std::array<std::string, 3> theme_sprites;    // light, dark, system
  std::string PrivacyURL;

  void UpdateUI();
  void SoundBtnListener();
  void VibrateBtnListener();
  void TapticBtnListener();
  void TextBtnListener();
  void MotionBtnListener();
  // Light, dark, as the system asks, and round again; the screen is built anew in its colours.
  void ThemeBtnListener();
  void ShowPrivacyPolicy();
  void PrivacyPolicyButton() {}

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  // The back key closes the settings, as it does the language popup.
  void Update() override;
};

}  // namespace game
