/*
 * Decides at start whether to ask for consent or go straight to the loader, and opens the policy
 * page on request. ShowPolicy has PolicyPage pick the address, tries to open it and shows a notice
 * if that fails.
 */
#include "game/screens/PrivacyPolicyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/SceneNames.h"
#include "game/data/ContentFiles.h"
#include "game/data/Strings.h"

namespace game {

void PrivacyPolicyManager::Start() {
  if (!(ENGINE_CHECK_WIRED(PrivacyPolicy) && ENGINE_CHECK_WIRED(acceptPrivacy) &&
        ENGINE_CHECK_WIRED(viewPrivacyPolicy) && ENGINE_CHECK_WIRED(linkNotice)))
    return SetEnabled(false);
  auto& prefs = engine::PreferenceStore::Current();
  // A key never written reads as 1, so 1 means consent is still to be given; accepting writes 0.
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

namespace {

// Fills every placeholder. The search goes on behind the inserted text: in
// "privacy_{language}.html" with "English" the match is at 8 and the search resumes at 15, so
// inserted text is not scanned again.
std::string WithLanguage(std::string text, std::string_view language) {
  constexpr std::string_view kPlaceholder = "{language}";
  for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
       at = text.find(kPlaceholder, at + language.size()))
    text.replace(at, kPlaceholder.size(), language);
  return text;
}

}  // namespace

std::string PrivacyPolicyManager::PolicyPage(const std::string& setting) {
  const std::string chosen = WithLanguage(setting, content::ChosenLanguage());
  if (engine::IsOpenableUrl(chosen) || !engine::ShippedPageAddress(chosen).empty()) return chosen;
  const std::string english = WithLanguage(setting, content::kFallbackLanguage);
  // With no English page either, the chosen language's name is returned, and that is what the
  // failure notice is built from.
  return engine::ShippedPageAddress(english).empty() ? chosen : english;
}

void PrivacyPolicyManager::ShowPolicy() {
  const std::string page = PolicyPage(PrivacyURL);
  const bool web = engine::IsOpenableUrl(page);
  const bool opened = web ? engine::OpenUrl(page) : engine::OpenShippedPage(page);
  engine::Text* notice = linkNotice.Get();
  // A link that leads nowhere would leave the player wondering.
  if (!opened) {
    const std::string local = web ? std::string() : engine::ShippedPageAddress(page);
    notice->text = strings::Say("consent.linkFailed", {{"url", web || local.empty() ? page : local}});
  }
  // Also hides the notice of an earlier failure once the page opens.
  notice->Owner()->SetActive(!opened);
}

engine::Sequence PrivacyPolicyManager::LoadMainScene() {
  co_await engine::WaitForSeconds{1.5};
  engine::SceneManager::LoadScene(kStartMenuScene);
}

}  // namespace game
