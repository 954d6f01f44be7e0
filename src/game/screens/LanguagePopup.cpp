/*
 * Fills the popup with language buttons and takes a choice through to a rebuilt scene. A tap
 * reaches ChangeLanguage, which requests the files; its callback then either hands over to
 * ApplyLanguage or shows a notice. The fetching_ flag covers the time between request and
 * callback. The preference is written only once the files are ready, so a failed request leaves
 * the stored language as it was.
 */
#include "game/screens/LanguagePopup.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/core/Wiring.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/Text.h"
#include "game/data/ContentFiles.h"
#include "game/data/DataManager.h"
#include "game/data/MusicManager.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/ShippedFiles.h"
#include "game/data/Strings.h"
#include "platform/Services.h"

namespace game {
namespace {

// Parses without exceptions: broken JSON yields a value that is not an object and ends as nullopt.
// A missing, non-text or empty entry does too, so the caller moves on to its next source.
std::optional<std::string> NameIn(const std::string& json, const std::string& key) {
  const nlohmann::json table = nlohmann::json::parse(json, nullptr, false);
  if (!table.is_object()) return std::nullopt;
  const auto it = table.find(key);
  if (it == table.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::string LanguagePopup::OwnName(const std::string& language) {
  // The installed table is the truth; the built-in name stands in for a
  // language whose table is still to be downloaded.
  if (const std::optional<std::string> table = engine::Resources::LoadText("Strings/" + language))
    if (std::optional<std::string> name = NameIn(*table, kNameKey)) return *name;
  // This table is keyed by the language itself, not by kNameKey.
  if (std::optional<std::string> name = NameIn(shipped::kLanguageNames, language)) return *name;
  return language;
}

void LanguagePopup::Start() {
  if (!(ENGINE_CHECK_WIRED(field) && ENGINE_CHECK_WIRED(notice) && ENGINE_CHECK_WIRED(languagePrefab)))
    return SetEnabled(false);
  const DataManager* hub = DataManager::Instance();
  if (!hub) return;
  // A copy: a language change reloads the catalogue while we are called.
  const std::vector<std::string> languages = hub->Languages;
  for (const std::string& language : languages) SpawnLanguageButton(language);
}

void LanguagePopup::Update() {
  // Openness is tested first, so a closed popup leaves the key for others.
  if (engine::PopupTransition::IsOpen(Owner()) && engine::Input::UseKeyDown("Escape"))
    engine::PopupTransition::Close(Owner());
}

void LanguagePopup::SpawnLanguageButton(const std::string& item) {
  engine::Object* button = engine::Object::Instantiate(languagePrefab, field.Get());
  if (engine::Object* label = button->FindChild("Text"))
    if (auto* text = label->GetComponent<engine::Text>()) text->text = engine::Utf8::ToUpper(OwnName(item));
  if (engine::Object* chosen = button->FindChild("Chosen")) chosen->SetActive(item == content::ChosenLanguage());

  // The icon is named like the language; a name that would leave the
  // resources folder finds nothing.
  const std::string icon = IconName(item);
  auto* image = button->GetComponent<engine::Image>();
  // Either file type will do. Without an icon the button keeps the picture its template came with,
  // and still works.
  if (engine::Resources::ResolvePath(icon, {".png", ".svg"})) {
    if (image) image->sprite = icon;
  } else {
    engine::Log::Warning("There is no \"" + item + "\" sprite in Resources folder");
  }

  if (auto* press = button->GetComponent<engine::Button>()) {
    engine::Ref<LanguagePopup> self(this);
    press->onClick.AddListener([self, item] {
      self->ChangeLanguage(item);
      MusicManager::Play("delete");
    });
  }
}

void LanguagePopup::ChangeLanguage(const std::string& lang) {
  auto& prefs = engine::PreferenceStore::Current();
  if (prefs.GetString(kLanguageKey, "") == lang) {
    engine::PopupTransition::Close(Owner());
    return;
  }
  // One change at a time: a second tap while a download runs waits for it.
  if (fetching_) return;
  // Set before the request: should the callback run before Fetch returns, setting it afterwards
  // would leave it true and block later changes.
  fetching_ = true;
  ShowNotice(strings::Say("language.downloading"));
  engine::Ref<LanguagePopup> self(this);
  platform::Services::GetLanguageFiles().Fetch(lang, [self, lang](bool ready) {
    // A popup gone meanwhile (another scene) changes nothing.
    LanguagePopup* popup = self.Get();
    if (!popup) return;
    // Cleared on both outcomes, so the player can try again after a failure.
    popup->fetching_ = false;
    if (ready) {
      popup->ApplyLanguage(lang);
    } else {
      popup->ShowNotice(strings::Say("language.needsConnection"));
    }
  });
}

// The order matters: the choice is stored and the texts are reloaded before the scene is rebuilt,
// because the new scene's labels are made from whatever is loaded at that moment.
void LanguagePopup::ApplyLanguage(const std::string& lang) {
  ShowNotice("");
  engine::PreferenceStore::Current().SetString(kLanguageKey, lang);
  if (DataManager* hub = DataManager::Instance()) {
    hub->ZeroingHintAfterLanguageChanged();
    hub->LoadLocalizedText(lang);
  }
  // Loading the active scene again by name replaces this popup too.
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().Name());
}

void LanguagePopup::ShowNotice(const std::string& text) { notice->text = text; }

}  // namespace game
