/*
 * Checks how MusicManager applies and stores the music and sound switches, fills its table of
 * named clips and hands over when its scene is loaded again. The fixture registers a scene with
 * two audio sources and a manager wired to them, loads it and steps once, so that Start has run
 * before a test looks. A switch shows up in three places the tests compare: the stored preference,
 * the manager's flag and the mute state of its source. The tests about copies load scenes
 * repeatedly and count the managers still alive, the last one by going through the game's own
 * scenes.
 */
#include <gtest/gtest.h>

#include "backend/headless/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/io/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/GameSettings.h"
#include "game/data/MusicManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/SettingController.h"
#include "game/screens/StaticBehaviors.h"

namespace game {
namespace {

using engine::AudioClip;

// Keeps dots in the asset name, because shortening it is the manager's job: "coins.a" and
// "coins.b" are two clips here but both register as "coins".
std::shared_ptr<AudioClip> Clip(const std::string& assetName) {
  return std::make_shared<AudioClip>(assetName, assetName + ".wav");
}

class MusicManagerTest : public ::testing::Test {
 protected:
  // Builds a scene holding a music manager with the given clips.
  MusicManager* Build(std::vector<std::shared_ptr<AudioClip>> clips) {
    // The builder runs when the scene loads, not here. It holds its own copy of the clips because
    // the registration outlives this call, and it captures the fixture to hand the two sources
    // back to the test.
    harness.Engine().RegisterScene("Music", [this, clips] {
      engine::Object* object = engine::Object::Create("Music");
      music = object->AddComponent<engine::AudioSource>();
      music->loop = true;
      effects = object->AddComponent<engine::AudioSource>();
      auto* manager = object->AddComponent<MusicManager>();
      manager->sounds = clips;
      manager->musicPlayer = music;
      manager->soundsPlayer = effects;
    });
    harness.LoadScene("Music");
    harness.Step();  // Start registers the sounds
    return MusicManager::instance.Get();
  }

  headless::Harness harness;
  // Both pointers stay null until Build has loaded the scene. The sources belong to the scene's
  // object, not to the fixture.
  engine::AudioSource* music = nullptr;
  engine::AudioSource* effects = nullptr;
};

TEST_F(MusicManagerTest, SoundNameIsTheAssetNameUpToTheFirstDot) {
  struct Case {
    const char* asset;
    // A leading dot leaves an empty name, and only the first dot counts: "coins.old.mix" becomes
    // "coins", not "coins.old".
    const char* name;
  } cases[] = {{"blup", "blup"}, {"blup.v2", "blup"}, {"coins.old.mix", "coins"}, {".hidden", ""}, {"ä.x", "ä"}};
  for (const auto& c : cases) EXPECT_EQ(MusicManager::SoundName(c.asset), c.name) << c.asset;
}

TEST_F(MusicManagerTest, FreshStoreLeavesBothPlayersAsTheSceneSetThem) {
  MusicManager* manager = Build({Clip("blup"), Clip("coins")});
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->isMusic);
  EXPECT_TRUE(manager->isSounds);
  EXPECT_FALSE(music->Mute());
  EXPECT_TRUE(manager->IsMusicEnabled());
  EXPECT_EQ(manager->IsSoundEnabled(), 1);
  EXPECT_EQ(manager->soundsBag.size(), 2u);
  EXPECT_FALSE(harness.Log().Contains("There are no sounds available"));
}

TEST_F(MusicManagerTest, StoredOffSwitchesMuteAtStart) {
  // The switches must be stored before Build, because the manager reads them while the scene
  // starts.
  harness.Prefs().SetInt("Music", 0);
  harness.Prefs().SetInt("Sounds", 0);
  MusicManager* manager = Build({Clip("blup")});
  EXPECT_FALSE(manager->isMusic);
  EXPECT_FALSE(manager->isSounds);
  EXPECT_TRUE(music->Mute());
  EXPECT_TRUE(effects->Mute());
}

TEST_F(MusicManagerTest, PlaySoundHonoursTheSoundsSwitchAndOverlaps) {
  MusicManager* manager = Build({Clip("blup"), Clip("wrong")});
  manager->PlaySound("blup");
  manager->PlaySound("blup");
  manager->PlaySound("missing");  // no clip: nothing, no error
  EXPECT_EQ(effects->OneShotsPlayed(), (std::vector<std::string>{"blup", "blup"}));

  // Changes the store behind the manager's back and leaves isSounds alone. The list staying at two
  // shows that PlaySound goes by the stored switch at the time of the call.
  harness.Prefs().SetInt("Sounds", 0);
  manager->PlaySound("wrong");
  EXPECT_EQ(effects->OneShotsPlayed().size(), 2u);
}

TEST_F(MusicManagerTest, DuplicateSoundNameStopsRegistrationThere) {
  // "coins.a" registers as "coins", then "coins.b" collides with it and ends the loop. That leaves
  // two entries, and "wrong" is never reached although its own name is free.
  MusicManager* manager = Build({Clip("blup"), Clip("coins.a"), Clip("coins.b"), Clip("wrong")});
  EXPECT_EQ(harness.Log().Count("There are no sounds available"), 1);
  EXPECT_EQ(manager->soundsBag.size(), 2u);
  EXPECT_TRUE(manager->soundsBag.count("coins"));
  EXPECT_FALSE(manager->soundsBag.count("wrong"));
}

TEST_F(MusicManagerTest, MissingClipEntryStopsRegistration) {
  MusicManager* manager = Build({Clip("blup"), nullptr, Clip("wrong")});
  EXPECT_EQ(harness.Log().Count("There are no sounds available"), 1);
  EXPECT_EQ(manager->soundsBag.size(), 1u);
}

TEST_F(MusicManagerTest, SwitchesStoreMuteAndRemember) {
  MusicManager* manager = Build({Clip("blup")});
  manager->SetMusic(false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(harness.Prefs().GetInt("Music", -1), 0);
  EXPECT_TRUE(music->Mute());
  EXPECT_FALSE(manager->isMusic);
  EXPECT_FALSE(manager->IsMusicEnabled());
  manager->SetSound(false);
  EXPECT_EQ(manager->IsSoundEnabled(), 0);
  EXPECT_TRUE(effects->Mute());
  manager->SetMusic(true);
  EXPECT_FALSE(music->Mute());
  EXPECT_EQ(harness.Prefs().GetInt("Music", -1), 1);
}

TEST(MusicManagerCopiesTest, ANewCopyTakesOverAndReleasesAnOlderOneNobodyHears) {
  struct Case {
    const char* name;
    bool playing;
    bool muted;
    // Managers alive after twenty reloads: 1 when the first copy was released, 2 when it was kept
    // because its music could still be heard.
    size_t managersAfter;
  } cases[] = {
      {"muted before the reload, as the privacy button does", true, true, 1},
      {"never started", false, false, 1},
      {"still heard", true, false, 2},
  };
  for (const Case& c : cases) {
    // Each row gets its own engine, so managers that survive one row can't be counted in the next.
    headless::Harness run;
    engine::AudioSource* music = nullptr;
    // Captured by reference, since each load points music at the newest copy's source.
    run.Engine().RegisterScene("Music", [&music] {
      engine::Object* object = engine::Object::Create("Music");
      music = object->AddComponent<engine::AudioSource>();
      music->clip = Clip("theme");
      music->loop = true;
      auto* manager = object->AddComponent<MusicManager>();
      manager->musicPlayer = music;
      manager->soundsPlayer = object->AddComponent<engine::AudioSource>();
    });
    run.LoadScene("Music");
    run.Step();
    MusicManager* first = MusicManager::instance.Get();
    ASSERT_NE(first, nullptr) << c.name;
    if (c.playing) music->Play();
    music->SetMute(c.muted);
    // Remembered separately because the next load overwrites music.
    engine::AudioSource* firstMusic = music;
    for (int visit = 0; visit < 20; ++visit) {
      // Only the first reload meets the state the row describes. Before each later one the current
      // manager's music is muted so that it can be released, which is why the "still heard" row
      // ends with two managers and not twenty-one.
      if (visit > 0) MusicManager::instance.Get()->musicPlayer.Get()->SetMute(true);
      run.LoadScene("Music");
      run.Step(2);
    }
    MusicManager* last = MusicManager::instance.Get();
    ASSERT_NE(last, nullptr) << c.name;
    EXPECT_EQ(last->musicPlayer.Get(), music) << c.name;
    EXPECT_EQ(engine::Object::FindObjectsOfType<MusicManager>().size(), c.managersAfter) << c.name;
    if (c.managersAfter == 2) {
      // The first source is looked at only in the row where its manager stays. In the others it
      // went with the released copy, and the pointer must not be used.
      EXPECT_FALSE(firstMusic->Mute()) << c.name;
    }
  }
}

TEST_F(MusicManagerTest, MusicClickDecidesByTheFlagAndFadesTheImage) {
  MusicManager* manager = Build({Clip("blup")});
  engine::Object* buttonObject = engine::Object::Create("MusicButton");
  auto* image = buttonObject->AddComponent<engine::Image>();
  image->color = {1, 1, 1, 1};
  auto* button = buttonObject->AddComponent<engine::Button>();

  // The stored value says on; the flag is what counts.
  manager->isMusic = false;
  StaticBehaviors::MusicClick(button);
  EXPECT_TRUE(manager->isMusic);
  // Switching on adds 0.5 to the alpha and switching off takes 0.5 away, with no limit at 1. The
  // three clicks therefore give 1.5, 1.0 and 0.5, the last through SoundsClick on the same image.
  EXPECT_FLOAT_EQ(image->color.a, 1.5f);

  StaticBehaviors::MusicClick(button);
  EXPECT_FALSE(manager->isMusic);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  EXPECT_TRUE(music->Mute());

  StaticBehaviors::SoundsClick(button);
  EXPECT_FALSE(manager->isSounds);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_EQ(harness.Prefs().GetInt("Sounds", -1), 0);
}

// The settings screen's privacy button, pressed again and again: one music
// manager lives on, and its music plays once consent is given again.
TEST(MusicManagerCopiesTest, RevisitingTheConsentFromTheSettingsKeepsOneManagerPlaying) {
  // The shipped settings for this test alone: the others in this process play none.
  struct ShippedSettings {
    // Loading in the constructor and clearing in the destructor also covers an assertion that
    // leaves the test early. Being declared before the harness, the settings outlive it.
    ShippedSettings() { GameSettings::Load(GameSettings::DefaultPath()); }
    ~ShippedSettings() { GameSettings::Set(nlohmann::json::object()); }
  } shipped;
  engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  headless::HarnessOptions options;
  options.registerScenes = RegisterGameScenes;
  headless::Harness harness(options);
  harness.Prefs().SetInt("PRIVACYPPSKEY", 0);
  harness.LoadScene(kPrivacyPolicyScene);
  auto scene = [&harness] { return harness.Engine().ActiveScene().Name(); };
  // This first time the scene moves on to the start menu without a press. In the loop below it
  // stays until the accept button is pressed.
  ASSERT_TRUE(harness.RunUntil([&] { return scene() == kStartMenuScene; }, 5));
  for (int visit = 0; visit < 12; ++visit) {
    SCOPED_TRACE(visit);
    // Looked up again on each visit, because loading a scene replaces its objects and an old
    // pointer would dangle.
    engine::Object* gear = harness.Find("Canvas/SafeArea/TopBar/SettingsButton");
    ASSERT_NE(gear, nullptr);
    gear->GetComponent<engine::Button>()->Press();
    harness.Step(2);
    const std::vector<SettingController*> settings = engine::Object::FindObjectsOfType<SettingController>();
    ASSERT_FALSE(settings.empty());
    settings.front()->ShowPrivacyPolicy();
    harness.Step(2);
    ASSERT_EQ(scene(), kPrivacyPolicyScene);
    engine::Object* accept = harness.Find("Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy");
    ASSERT_NE(accept, nullptr);
    accept->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(harness.RunUntil([&] { return scene() == kStartMenuScene; }, 5));
    EXPECT_EQ(engine::Object::FindObjectsOfType<MusicManager>().size(), 1u);
    const engine::AudioSource* music = MusicManager::instance.Get()->musicPlayer.Get();
    ASSERT_NE(music, nullptr);
    // Both checks are needed, since a muted source can still count as playing.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(music->Mute());
  }
  engine::Reachability::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace game
