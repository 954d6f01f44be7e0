/*
 * Runs the share button in a small scene of its own and checks its timing against the engine's
 * clock. The fixture installs a fake share sheet and store settings, loads the scene and then
 * steps frame by frame to the wanted moments. The tests follow the undisturbed rhythm, the
 * engine's sleep between slides, and a press that interrupts a slide. A last test checks the store
 * address that ends up in the shared message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/data/GameSettings.h"
#include "game/services/GameplayShareBtn.h"
#include "game/services/StorePage.h"
#include "platform/Services.h"
#include "platform/share/FakeShareSheet.h"

namespace game {
namespace {

// Horizontal offsets from the anchor at the right edge of the canvas, so negative lies inside it.
// Their midpoint is 0, the position the samples expect halfway through a slide.
constexpr float kShown = -100;
constexpr float kHidden = 100;

headless::HarnessOptions Screen() {
  headless::HarnessOptions options;
  // Only registers the scene; the objects are built when LoadScene asks for it by name.
  options.registerScenes = [](engine::Engine& engine) {
    engine.RegisterScene("Screen", [] {
      engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
      engine::Object* object = engine::UI::CreateElement("ShareButton", canvas);
      static_cast<engine::RectTransform*>(object->GetTransform())->Place({1, 0.5f}, {kHidden, 0}, {150, 150});
      object->AddComponent<engine::Image>();
      object->AddComponent<engine::Button>();
      auto* share = object->AddComponent<GameplayShareBtn>();
      share->repeatTime = 20;
      share->timeOfTravel = 5;
      share->leftPosition = {kShown, 0, 0};
      share->rightPosition = {kHidden, 0, 0};
    });
  };
  return options;
}

// The share button on a screen of its own, starting hidden, a fake share
// sheet and a store page of its own.
struct ShareButtonScreen {
  // The sheet and the settings go in before the scene is loaded, so the button cannot start
  // without them. The button is looked up after one step.
  ShareButtonScreen() : harness(Screen()) {
    platform::Services::SetShareSheet(&sheet);
    GameSettings::Set({{"store", {{"webAddress", "https://store.example"}, {"packageIdentifier", "com.example.q"}}}});
    harness.LoadScene("Screen");
    harness.Step();
    button = engine::Object::FindObjectOfType<GameplayShareBtn>();
  }
  // Runs before the members are destroyed, so the sheet is uninstalled while it still exists. The
  // settings are global and would otherwise leak into later tests.
  ~ShareButtonScreen() {
    platform::Services::SetShareSheet(nullptr);
    GameSettings::Set(nlohmann::json::object());
  }
  // Moves in whole frames and only forward: it may overshoot by up to a frame, and a time already
  // passed does nothing.
  void RunTo(double time) {
    while (harness.Engine().Time() < time) harness.Step();
  }
  float X() const { return button->rectTransform->anchoredPosition.x; }

  platform::FakeShareSheet sheet;
  headless::Harness harness;
  GameplayShareBtn* button = nullptr;
};

TEST(GameplayShareBtnTest, SlidesInAndOutInItsRhythm) {
  ShareButtonScreen screen;
  struct Sample {
    double time;
    float x;
    bool onScreen;
  };
  // repeatTime 20, timeOfTravel 5: hidden to 20, in 20-25, out 30-35, in again from 50.
  for (const Sample& s :
       {Sample{1, kHidden, false}, Sample{19.9, kHidden, false}, Sample{22.5, 0, true}, Sample{25.2, kShown, true},
        Sample{29.9, kShown, true}, Sample{32.5, 0, false}, Sample{35.2, kHidden, false}, Sample{49.9, kHidden, false},
        Sample{52.5, 0, true}, Sample{55.2, kShown, true}}) {
    screen.RunTo(s.time);
    SCOPED_TRACE(s.time);
    EXPECT_NEAR(screen.X(), s.x, 4);
    EXPECT_EQ(screen.button->isOnScreen, s.onScreen);
  }
  EXPECT_TRUE(screen.sheet.shares.empty());
}

// Between slides nothing moves: the loop may sleep until the next one.
TEST(GameplayShareBtnTest, BetweenSlidesTheLoopSleepsUntilTheNextOne) {
  ShareButtonScreen screen;
  engine::Engine& engine = screen.harness.Engine();
  screen.RunTo(3);
  screen.harness.Step(engine::Engine::kSettlingFrames + 1);
  // At 3 seconds the slide at 20 is further away than the longest sleep, so that limit sets the
  // next frame.
  EXPECT_NEAR(engine.NextFrameDue(), engine.Time() + engine::Engine::kLongestSleep, 1e-9);
  // Within the longest sleep of a slide, the slide is the deadline.
  for (double at : {19.5, 29.4, 49.6}) {
    screen.RunTo(at);
    screen.harness.Step(engine::Engine::kSettlingFrames + 1);
    SCOPED_TRACE(at);
    EXPECT_NEAR(engine.NextFrameDue(), at < 20 ? 20 : at < 30 ? 30 : 50, 0.1);  // each slide starts a frame late
  }
}

TEST(GameplayShareBtnTest, APressWhileSlidingInSlidesOutFullyThenSharesTheDrawnFrame) {
  ShareButtonScreen screen;
  screen.RunTo(22.5);
  ASSERT_TRUE(screen.button->IsSliding());
  const double pressed = screen.harness.Engine().Time();
  screen.button->Owner()->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(screen.button->isOnScreen);
  EXPECT_EQ(screen.button->endPosition.x, kHidden);

  screen.RunTo(pressed + 2.5);
  // The press came near x 0. Had the slide in carried on, the button would be at -100 by now.
  EXPECT_GT(screen.X(), 0);  // on its way out, not back in
  EXPECT_LT(screen.X(), kHidden);
  EXPECT_TRUE(screen.sheet.shares.empty());

  screen.RunTo(pressed + 5.1);
  ASSERT_EQ(screen.sheet.shares.size(), 1u);
  const platform::FakeShareSheet::Share& share = screen.sheet.shares[0];
  EXPECT_EQ(share.fileName, "gamplay");
  EXPECT_EQ(share.message,
            "Can you solve this tricky puzzle? https://store.example/store/apps/details?id=com.example.q");
  EXPECT_EQ(share.subject, "");
  EXPECT_TRUE(share.frameDrawn);
  // The way out takes the full 5 seconds even though only half the distance was left. Two frames
  // of a sixtieth each are allowed for.
  EXPECT_NEAR(share.time - pressed, 5, 2.0 / 60);
  EXPECT_FLOAT_EQ(screen.X(), kHidden);
  // Hidden from the press on, it comes back repeatTime later.
  screen.RunTo(pressed + 19.9);
  EXPECT_FLOAT_EQ(screen.X(), kHidden);
  // The press restarts the count: it returns about 20 seconds after the press, near 42.5, where
  // the undisturbed rhythm would have waited until 50.
  screen.RunTo(pressed + 21);
  EXPECT_TRUE(screen.button->isOnScreen);
}

TEST(StorePageTest, TheAddressCarriesThePackageIdentifierEncoded) {
  EXPECT_EQ(StorePage::Address("https://store.example/", "com.quillmere.game"),
            "https://store.example/store/apps/details?id=com.quillmere.game");
  EXPECT_EQ(StorePage::Address("https://store.example", "a&b=c d"),
            "https://store.example/store/apps/details?id=a%26b%3Dc%20d");
  // With empty settings, the call without arguments has to fall back to the built-in defaults.
  GameSettings::Set(nlohmann::json::object());
  EXPECT_EQ(StorePage::Address(), std::string(StorePage::kDefaultWebAddress) +
                                      "/store/apps/details?id=" + StorePage::kDefaultPackageIdentifier);
}

}  // namespace
}  // namespace game
