// The language popup of the start menu: one button per language the hub
// offers, labelled in capitals with the language's own name. Choosing a
// new language first makes sure its files are at hand (the browser
// downloads a language the first time it is chosen), then stores it,
// clears the solve-hint counts, reloads the content and rebuilds the
// scene; when they cannot be had, nothing changes and a line says a
// connection is needed. Choosing the stored one, or the back key, just
// closes the popup.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class LanguagePopup : public engine::Behaviour {
 public:
  using Template = std::function<engine::Object*(engine::Object* parent)>;

  engine::Ref<engine::Object> field;
  // The line under the buttons: a download under way, or one that failed.
  engine::Ref<engine::Text> notice;
  // A button with an image at its root and a child "Text".
  Template languagePrefab;

  void SpawnLanguageButton(const std::string& item);
  void ChangeLanguage(const std::string& lang);

  // A language's name in its own words: "language.name" of its screen
  // texts (installed, else as built in), else the language's key. The
  // stored language stays the key.
  static constexpr const char* kNameKey = "language.name";
  static std::string OwnName(const std::string& language);

  // Where a language's icon lives among the resources.
  static std::string IconName(const std::string& language) { return "Languages/" + language; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void ApplyLanguage(const std::string& lang);
  void ShowNotice(const std::string& text);

  bool fetching_ = false;
};

}  // namespace game
