// The consent screen the game opens on. Until the player accepts, it shows
// the consent panel with a way to read the privacy policy; once consent is
// stored it passes straight on to the loader.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/data/PreferenceKeys.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class PrivacyPolicyManager : public engine::Behaviour {
 public:
  static constexpr const char* PRIVACYPPSKEY = kPrivacyKey;

  engine::Ref<engine::Object> PrivacyPolicy;
  engine::Ref<engine::Button> acceptPrivacy;
  engine::Ref<engine::Button> viewPrivacyPolicy;
  std::string PrivacyURL;
  bool showLoader = false;
  // Shown when the policy cannot be opened, with the address to type in.
  engine::Ref<engine::Text> linkNotice;

  // Waits 1.5 s, then opens the start menu. Nothing starts it: the way on
  // from consent is the loader.
  engine::Sequence LoadMainScene();
  // Opens the policy in the browser; says so on the panel when it cannot.
  void ShowPolicy();
  // What `PrivacyURL` names for the chosen language: a web address as it
  // is, else the game's own page under the assets with "{language}" filled
  // (the English page when that language has none).
  static std::string PolicyPage(const std::string& setting);

 protected:
  void Start() override;
};

}  // namespace game
