#include "game/scenes/PrivacyPolicyScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameSettings.h"
#include "game/data/MusicManager.h"
#include "game/screens/PrivacyPolicyManager.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"

namespace game {
namespace {

using widgets::Rect;

std::shared_ptr<engine::AudioClip> LoadClip(const std::string& relative) {
  return engine::AudioClip::Load(engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), relative));
}

void BuildMusic() {
  const auto& settings = GameSettings::Section("musicManager");
  std::vector<std::string> soundFiles;
  std::string musicFile;
  GameSettings::Read(settings, "sounds", soundFiles);
  GameSettings::Read(settings, "music", musicFile);

  engine::Object* object = engine::Object::Create("MusicManager");
  auto* music = object->AddComponent<engine::AudioSource>();
  music->clip = musicFile.empty() ? nullptr : LoadClip(musicFile);
  music->loop = true;
  music->volume = 0.6f;
  auto* effects = object->AddComponent<engine::AudioSource>();
  auto* manager = object->AddComponent<MusicManager>();
  for (const auto& file : soundFiles) manager->sounds.push_back(LoadClip(file));
  manager->musicPlayer = music;
  manager->soundsPlayer = effects;
  manager->isMusic = true;
  manager->isSounds = true;
  music->Play();
}

}  // namespace

void BuildPrivacyPolicyScene() {
  BuildMusic();

  engine::Object* canvas = widgets::Canvas("Canvas", theme::kPaper);
  engine::Object* area = widgets::SafeArea(canvas);

  engine::Object* logo = widgets::Picture(area, "Logo", "UI/logo", {900, 240});
  Rect(logo)->Place({0.5f, 1}, {0, -360}, {900, 240});

  auto* manager = canvas->AddComponent<PrivacyPolicyManager>();
  GameSettings::Read(GameSettings::Section("privacyPolicy"), "PrivacyURL", manager->PrivacyURL);

  engine::Object* panel = widgets::Panel(area, "PrivacyPolicy", theme::kCard, theme::kPanelRadius, theme::kShadow);
  Rect(panel)->Place({0.5f, 0}, {0, 560}, {940, 900});
  widgets::Label(panel, "Title", "Welcome to Quillmere", theme::kHeadingSize, engine::FontWeight::Bold, theme::kInk);
  Rect(panel->FindChild("Title"))->Place({0.5f, 1}, {0, -110}, {840, 110});
  engine::Text* body = widgets::Label(
      panel, "Body",
      "Your progress and settings stay on this device. Ads and reminders work as our privacy policy describes. "
      "Please read it, then accept to start playing.",
      theme::kBodySize, engine::FontWeight::Regular, theme::kInkSoft, engine::TextAnchor::UpperCenter);
  Rect(body->Owner())->Place({0.5f, 1}, {0, -370}, {820, 330});

  engine::Button* view =
      widgets::TextButton(panel, "ViewPrivacyPolicy", "Read the privacy policy", widgets::ButtonStyle::Secondary);
  Rect(view->Owner())->Place({0.5f, 0}, {0, 300}, {760, 140});
  engine::Button* accept =
      widgets::TextButton(panel, "AcceptPrivacy", "Accept and play", widgets::ButtonStyle::Primary);
  Rect(accept->Owner())->Place({0.5f, 0}, {0, 120}, {760, 150});

  manager->PrivacyPolicy = panel;
  manager->acceptPrivacy = accept;
  manager->viewPrivacyPolicy = view;
  panel->SetActive(false);  // shown by the consent check
}

}  // namespace game
