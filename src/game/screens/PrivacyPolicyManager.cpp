#include "game/screens/PrivacyPolicyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/SceneNames.h"
#include "game/data/Strings.h"

namespace game {

void PrivacyPolicyManager::Start() {
  if (!(ENGINE_CHECK_WIRED(PrivacyPolicy) && ENGINE_CHECK_WIRED(acceptPrivacy) &&
        ENGINE_CHECK_WIRED(viewPrivacyPolicy) && ENGINE_CHECK_WIRED(linkNotice)))
    return SetEnabled(false);
  auto& prefs = engine::PreferenceStore::Current();
  if (prefs.GetInt(PRIVACYPPSKEY, 1) == 1) {
    PrivacyPolicy->SetActive(true);
  } else {
    engine::SceneManager::LoadScene(kLoaderScene);
  }
  acceptPrivacy->onClick.AddListener([] {
    engine::PreferenceStore::Current().SetInt(PRIVACYPPSKEY, 0);
    engine::SceneManager::LoadScene(kLoaderScene);
  });
  viewPrivacyPolicy->onClick.AddListener(this, [this] { ShowPolicy(); });
}

void PrivacyPolicyManager::ShowPolicy() {
  const bool opened = engine::OpenUrl(PrivacyURL);
  engine::Text* notice = linkNotice.Get();
  // A link that leads nowhere would leave the player wondering.
  if (!opened) notice->text = strings::Say("consent.linkFailed", {{"url", PrivacyURL}});
  notice->Owner()->SetActive(!opened);
}

engine::Sequence PrivacyPolicyManager::LoadMainScene() {
  co_await engine::WaitForSeconds{1.5};
  engine::SceneManager::LoadScene(kStartMenuScene);
}

}  // namespace game
