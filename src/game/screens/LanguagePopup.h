// The language popup of the start menu: one button per language the hub
// offers. Choosing a new language stores it, clears the solve-hint counts,
// reloads the content and rebuilds the scene; choosing the stored one, or
// the back key, just closes the popup.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class LanguagePopup : public engine::Behaviour {
 public:
  using Template = std::function<engine::Object*(engine::Object* parent)>;

  engine::Ref<engine::Object> field;
  // A button with an image at its root and a child "Text".
  Template languagePrefab;

  void SpawnLanguageButton(const std::string& item);
  void ChangeLanguage(const std::string& lang);

  // Where a language's icon lives among the resources.
  static std::string IconName(const std::string& language) { return "Languages/" + language; }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
