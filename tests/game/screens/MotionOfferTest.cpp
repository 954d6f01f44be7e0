/*
 * Covers the start menu's offer to reduce motion: when its panel appears, what each answer stores
 * and applies, and how the back key answers it. Each test builds an Offer, which sets the system's
 * wish on the headless backend and loads the start menu again. The checks then read the panel, the
 * stored preference and the engine's global motion flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/ui/Input.h"
#include "engine/ui/PopupTransition.h"
#include "game/data/PreferenceKeys.h"
#include "game/screens/MenuScreen.h"

namespace game {
namespace {

using menutest::MenuScreen;

constexpr const char* kPanel = "MotionOffer/Panel";

// The start menu, built again after the system's wish is set.
struct Offer {
  // MenuScreen's constructor has already loaded the start menu once, before the wish could be set,
  // hence the second load.
  explicit Offer(bool systemWantsLess) : menu({{"cat", 2}}) {
    menu.harness.Backend().SetPrefersReducedMotion(systemWantsLess);
    Reload();
  }
  void Reload() {
    menu.harness.LoadScene("StartMenu");
    menu.harness.Step(2);
  }
  bool Shown() const {
    const engine::Object* panel = menu.Find(kPanel);
    return panel && engine::PopupTransition::IsOpen(panel);
  }
  // Gives -1 when nothing is stored, which keeps "never asked" apart from 0, the choice to keep
  // motion.
  int Stored() { return menu.harness.Prefs().GetInt(kReduceMotionKey, -1); }

  MenuScreen menu;
};

TEST(MotionOfferTest, IsAskedOnlyWhenTheSystemWishesForLessAndThePlayerNeverChose) {
  Offer quiet(false);
  EXPECT_FALSE(quiet.Shown());

  Offer asked(true);
  EXPECT_TRUE(asked.Shown());
  EXPECT_EQ(asked.Stored(), -1) << "asking chooses nothing";
  EXPECT_FALSE(engine::Motion::reduced);

  Offer chosen(true);
  // A stored 0 is a choice too, so the system's wish no longer brings up the panel.
  chosen.menu.harness.Prefs().SetInt(kReduceMotionKey, 0);
  chosen.Reload();
  EXPECT_FALSE(chosen.Shown()) << "a choice made in the settings stands";
}

// Either answer is the player's choice: stored, put to work, never asked again.
TEST(MotionOfferTest, EachAnswerIsStoredAppliedAndEndsTheQuestion) {
  const struct {
    const char* answer;
    int stored;
  } cases[] = {{"ReduceMotion", 1}, {"KeepMotion", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Offer offer(true);
    ASSERT_TRUE(offer.Shown());
    offer.menu.harness.RunFor(0.5);  // past the opening
    offer.menu.Tap(std::string(kPanel) + "/Card/" + c.answer);
    EXPECT_FALSE(offer.Shown());
    EXPECT_EQ(offer.Stored(), c.stored);
    EXPECT_EQ(engine::Motion::reduced, c.stored == 1);
    offer.Reload();
    EXPECT_FALSE(offer.Shown());
  }
  // The flag is global and outlives each Offer, so it is put back for the tests that follow.
  engine::Motion::reduced = false;
}

TEST(MotionOfferTest, TheBackKeyKeepsTheMotion) {
  Offer offer(true);
  offer.menu.harness.RunFor(0.5);
  engine::Input::QueueKeyDown("Escape");
  offer.menu.harness.Step(2);
  EXPECT_FALSE(offer.Shown());
  EXPECT_EQ(offer.Stored(), 0);
}

}  // namespace
}  // namespace game
