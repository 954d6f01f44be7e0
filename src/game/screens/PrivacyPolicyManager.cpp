/*
 * Reads the stored consent switch at start and either shows the panel or loads the loader scene at
 * once. Accepting writes 0 and then takes the same way on.
 */
#include "game/screens/PrivacyPolicyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/SceneNames.h"
#include "game/data/Strings.h"

namespace game {

void PrivacyPolicyManager::Start() {
  auto& prefs = engine::PreferenceStore::Current();
  // 1 means consent is still to be given and is also the default, so a first run with nothing
  // stored shows the panel.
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
  if (engine::Button* view = viewPrivacyPolicy.Get()) view->onClick.AddListener(this, [this] { ShowPolicy(); });
}

void PrivacyPolicyManager::ShowPolicy() {
  const bool opened = engine::OpenUrl(PrivacyURL);
  engine::Text* notice = linkNotice.Get();
  if (!notice) return;
  // A link that leads nowhere would leave the player wondering.
  if (!opened) notice->text = strings::Say("consent.linkFailed", {{"url", PrivacyURL}});
  // Set both ways, so a notice left by a failed try is hidden again when a later one opens the
  // link.
  notice->Owner()->SetActive(!opened);
}

engine::Sequence PrivacyPolicyManager::LoadMainScene() {
  co_await engine::WaitForSeconds{1.5};
  engine::SceneManager::LoadScene(kStartMenuScene);
}

}  // namespace game
