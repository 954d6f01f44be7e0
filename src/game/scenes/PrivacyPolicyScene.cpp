/*
 * Builds the music object and the consent screen. The music object is made first and stands
 * outside the canvas, with its clips named by the game settings. The consent panel is built with
 * its texts and buttons, placed by the layout table, handed to PrivacyPolicyManager and only then
 * hidden. Both the panel and the link notice inside it start inactive.
 */
#include "game/scenes/PrivacyPolicyScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameSettings.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/scenes/Layouts.h"
#include "game/screens/PrivacyPolicyManager.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"

namespace game {
namespace {

// Settings name clips relative to the assets folder, so the path is joined here before loading.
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
  // With no music named in the settings the source gets no clip, while the manager and its effects
  // are still set up.
  music->clip = musicFile.empty() ? nullptr : LoadClip(musicFile);
  music->loop = true;
  music->volume = 0.6f;
  // A second source on the same object, so an effect does not have to take over the one that loops
  // the music.
  auto* effects = object->AddComponent<engine::AudioSource>();
  auto* manager = object->AddComponent<MusicManager>();
  // The clips keep the order of the settings list, so reordering that list changes the index of
  // each sound.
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

  engine::Object* canvas = widgets::Canvas("Canvas", theme::Colors().paper);
  engine::Object* area = widgets::SafeArea(canvas);

  widgets::Picture(area, "Logo", theme::Colors().logo, {900, 240});

  auto* manager = canvas->AddComponent<PrivacyPolicyManager>();
  GameSettings::Read(GameSettings::Section("privacyPolicy"), "PrivacyURL", manager->PrivacyURL);

  engine::Object* panel =
      widgets::Panel(area, "PrivacyPolicy", theme::Colors().card, theme::kPanelRadius, theme::kShadow);
  widgets::Label(panel, "Title", strings::Say("consent.title"), theme::kHeadingSize, engine::FontWeight::Bold,
                 theme::Colors().ink);
  widgets::Label(panel, "Body", strings::Say("consent.body"), theme::kBodySize, engine::FontWeight::Regular,
                 theme::Colors().inkSoft, engine::TextAnchor::UpperCenter);

  engine::Button* view =
      widgets::TextButton(panel, "ViewPrivacyPolicy", strings::Say("consent.read"), widgets::ButtonStyle::Secondary);
  engine::Button* accept =
      widgets::TextButton(panel, "AcceptPrivacy", strings::Say("consent.accept"), widgets::ButtonStyle::Primary);

  engine::Text* notice = widgets::Label(panel, "LinkNotice", "", theme::kSmallSize - 4, engine::FontWeight::Bold,
                                        theme::Colors().coralInk);
  notice->bestFit = true;
  // bestFit may shrink the notice to three fifths of its normal size before it stops.
  notice->minSize = (theme::kSmallSize - 4) * 3 / 5;
  notice->Owner()->SetActive(false);

  layouts::Apply("PrivacyPolicy", canvas);

  // The manager was added before the panel existed, so its references are filled in here, once
  // every piece has been made.
  manager->PrivacyPolicy = panel;
  manager->acceptPrivacy = accept;
  manager->viewPrivacyPolicy = view;
  manager->linkNotice = notice;
  widgets::PopupMotion(panel, panel);
  panel->SetActive(false);  // shown by the consent check
}

}  // namespace game
