#include "game/screens/PrivacyPolicyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/common/SceneNames.h"

namespace game {

void PrivacyPolicyManager::Start() {
  auto& prefs = engine::PreferenceStore::Current();
  if (prefs.GetInt(PRIVACYPPSKEY, 1) == 1) {
    if (engine::Object* panel = PrivacyPolicy.Get()) panel->SetActive(true);
  } else {
    engine::SceneManager::LoadScene(kLoaderScene);
  }
  if (engine::Button* accept = acceptPrivacy.Get())
    accept->onClick.AddListener([] {
      engine::PreferenceStore::Current().SetInt(PRIVACYPPSKEY, 0);
      engine::SceneManager::LoadScene(kLoaderScene);
    });
  if (engine::Button* view = viewPrivacyPolicy.Get())
    view->onClick.AddListener(this, [this] { engine::OpenUrl(PrivacyURL); });
}

engine::Sequence PrivacyPolicyManager::LoadMainScene() {
  co_await engine::WaitForSeconds{1.5};
  engine::SceneManager::LoadScene(kStartMenuScene);
}

}  // namespace game
