// The start menu: starts the mobile services once per run, shows the coin
// balance, brings the music back after consent, and opens and closes the
// category list from the menu's buttons.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class MainMenuManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> mainTransform;
  engine::Ref<engine::Object> directorys;
  engine::Ref<engine::Object> languagePopup;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Image> coinImage;
  engine::Ref<engine::Object> coinParent;

  // "blup", then the category list shows.
  void PlayHandler();
  // "blup", then the category list hides.
  void BackHandler();

  // Whether the services were started in this run.
  static bool RuntimeInitialized() { return runtimeInitialized_; }
  // Back from a level grid: the next start menu opens on its category list.
  static void OpenCategoryListNext() { openListNext_ = true; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  // The back key closes the category list; a popup above it takes the key
  // first and closes itself.
  void Update() override;

 private:
  inline static bool runtimeInitialized_ = false;
  inline static bool openListNext_ = false;
  static bool RegisterRunReset();
  inline static const bool runResetRegistered_ = RegisterRunReset();
};

}  // namespace game
