/*
 * Plays the typing of a riddle frame by frame and checks what shows at each stage. The text
 * component holds the whole riddle from the start while a count of visible characters grows, and a
 * count of -1 means that everything shows. Most tests open a full puzzle screen, so typing runs
 * beside the tiles, taps and keyboard input, while the last one drives the effect alone on a bare
 * canvas. Settings have to be in place before a screen is opened, and the effect is looked up
 * again for each screen.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/GameSettings.h"
#include "game/data/ReaderChoices.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/puzzle/TypeWriterEffect.h"
#include "game/puzzle/UIManager.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace game {
namespace {

using puzzletest::Level;
using puzzletest::PuzzleScreen;

// Long enough to be still typing when every tile is shown (about 3 s).
const std::string kLongRiddle =
    "I have keys but open no locks, I have space but no room, and you may enter but never go inside me.";

// Reads the current instance on each call, so a test that opens several screens in a loop does not
// keep a pointer from an earlier one.
TypeWriterEffect* Typer() { return TypeWriterEffect::instance.Get(); }

// Settings of the game for one test; the defaults come back after it.
struct SettingsFor {
  // Declare it before the PuzzleScreen: the screen is then built with these settings and is gone
  // before the destructor puts the empty ones back.
  explicit SettingsFor(nlohmann::json settings) { GameSettings::Set(std::move(settings)); }
  ~SettingsFor() { GameSettings::Set(nlohmann::json::object()); }
};

TEST(TypeWriterTest, TheRiddleStandsInItsFinalPlaceWhileItIsTyped) {
  testsupport::TempDir shots;
  PuzzleScreen puzzle({Level{"keyboard", kLongRiddle}});
  engine::Text* riddle = puzzle.screen->taskText.Get();
  puzzle.harness.RunFor(1);
  ASSERT_TRUE(Typer()->IsTyping());
  EXPECT_EQ(riddle->text, kLongRiddle);
  const std::string partFile = shots.path() + "/part.png";
  ASSERT_TRUE(puzzle.harness.Backend().Screenshot(partFile));
  const int shownThen = riddle->visibleCharacters;
  // The riddle has 98 characters, at 0.04 s each about 3.9 s of typing, so one second plus four is
  // past its end.
  puzzle.harness.RunFor(4);
  ASSERT_FALSE(Typer()->IsTyping());
  const std::string wholeFile = shots.path() + "/whole.png";
  ASSERT_TRUE(puzzle.harness.Backend().Screenshot(wholeFile));

  const sdltest::Picture part(partFile), whole(wholeFile);
  const engine::Rect r = static_cast<engine::RectTransform*>(riddle->Owner()->GetTransform())->ScreenRect();
  // Dark pixels count as ink; blue is not looked at.
  auto ink = [](sdltest::Pixel p) { return p.r < 150 && p.g < 150; };
  int partInk = 0, wholeInk = 0, moved = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
      wholeInk += ink(whole.At(x, y));
      // Only pixels that are already dark in the first picture are compared. If a line were laid
      // out anew as it grew, its letters would shift and the count of moved pixels would climb.
      if (!ink(part.At(x, y))) continue;
      ++partInk;
      moved += !part.At(x, y).Near(whole.At(x, y), 8);
    }
  // A third of the riddle shows, each letter on its final pixels: only
  // the edge of the last one may differ, where the next letter touches it.
  EXPECT_GT(shownThen, 15);
  // Keeps the next two checks from passing on an empty picture, where both counts would be 0.
  EXPECT_GT(partInk, 1000);
  EXPECT_LT(partInk, wholeInk * 2 / 3);
  EXPECT_LT(moved, 40);
}

TEST(TypeWriterTest, ATapOnTheCardOrTheSpaceBarShowsTheWholeRiddleAtOnce) {
  for (const char* way : {"tap", "space"}) {
    SCOPED_TRACE(way);
    PuzzleScreen puzzle({Level{"keyboard", kLongRiddle}});
    engine::Text* riddle = puzzle.screen->taskText.Get();
    puzzle.harness.RunFor(0.3);
    ASSERT_TRUE(Typer()->IsTyping());
    if (std::string(way) == "tap") {
      // The tap goes to the parent of the text object, which is the card around it.
      puzzle.Tap(riddle->Owner()->Parent());
    } else {
      engine::Input::QueueTextInput(" ");
      puzzle.harness.Step();
    }
    EXPECT_FALSE(Typer()->IsTyping());
    EXPECT_EQ(riddle->visibleCharacters, -1);
    EXPECT_EQ(riddle->VisibleText(), kLongRiddle);
    EXPECT_EQ(Typer()->currentText, kLongRiddle);
    // The typing does not pick up again, and no letter was placed.
    puzzle.harness.RunFor(1);
    EXPECT_EQ(riddle->visibleCharacters, -1);
    // The answer has eight letters, hence eight dots: the space ended the typing and was not taken
    // as a letter.
    EXPECT_EQ(puzzle.Row(), "........");
  }
}

TEST(TypeWriterTest, WithMotionTurnedDownTheRiddleShowsWholeAtOnce) {
  PuzzleScreen puzzle({Level{"keyboard", kLongRiddle}});
  reader::SetReducedMotion(true);
  // The screen opened by the constructor was built before motion was turned down, so the scene is
  // loaded again to start with the new choice. The manager is then fetched anew, because
  // puzzle.screen still points to the one of the first load.
  puzzle.harness.LoadScene("GameScene");
  puzzle.harness.Step(2);
  engine::Text* riddle = game::UIManager::Instance()->taskText.Get();
  EXPECT_EQ(riddle->visibleCharacters, -1);
  EXPECT_EQ(riddle->VisibleText(), kLongRiddle);
}

TEST(TypeWriterTest, LettersTypedWhileTheRiddleIsTypedFillTheCellsAndAreJudged) {
  PuzzleScreen puzzle({Level{"sun", kLongRiddle}});
  int completions = 0;
  const engine::Connection counting = UIManager::OnLevelComplete.Subscribe([&] { ++completions; });
  puzzle.harness.RunFor(1);  // every tile is shown
  ASSERT_TRUE(Typer()->IsTyping());
  // Both letters arrive in one frame and both are placed, in order, without ending the typing.
  engine::Input::QueueTextInput("su");
  puzzle.harness.Step();
  EXPECT_EQ(puzzle.Row(), "SU.");
  EXPECT_TRUE(Typer()->IsTyping());
  engine::Input::QueueTextInput("n");
  puzzle.harness.RunFor(1);
  EXPECT_EQ(puzzle.Row(), "SUN");
  EXPECT_EQ(completions, 1);
}

TEST(TypeWriterTest, TheDelayBetweenCharactersIsASettingOfTheGameScene) {
  struct Case {
    const char* name;
    nlohmann::json settings;
    float delay;
  } cases[] = {
      {"missing", nlohmann::json::object(), 0.04f},
      {"slower", {{"gameScene", {{"typingDelay", 0.1}}}}, 0.1f},
      {"negative", {{"gameScene", {{"typingDelay", -1}}}}, 0.0f},
      {"not a number", {{"gameScene", {{"typingDelay", "fast"}}}}, 0.04f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsFor settings(c.settings);
    PuzzleScreen puzzle({Level{"keyboard", kLongRiddle}});
    EXPECT_FLOAT_EQ(Typer()->delay, c.delay);
    engine::Text* riddle = puzzle.screen->taskText.Get();
    // The constructor has already run a frame of the scene, so progress is measured from here and
    // not from zero.
    const int before = riddle->visibleCharacters;
    puzzle.harness.RunFor(0.5);
    const int typed = riddle->visibleCharacters - before;
    // One character a frame when there is no delay.
    const float expected = c.delay > 0 ? 0.5f / c.delay : 30;
    // Half a second gives 12.5 characters at 0.04 s, 5 at 0.1 s and 30 without delay, at 60 frames
    // a second. The margin takes up the rounding to whole characters and frames.
    EXPECT_NEAR(static_cast<float>(typed), expected, 1.5f);
  }
}

// Size tags take no time and never show: the text is typed as it reads.
TEST(TypeWriterTest, RichTextTagsAreNotTyped) {
  headless::Harness harness;
  TypeWriterEffect* typer = nullptr;
  engine::Text* text = nullptr;
  // The builder runs inside LoadScene and fills both pointers through its captures, so they are
  // null until the scene is loaded.
  harness.Engine().RegisterScene("Typing", [&] {
    engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
    text = engine::UI::CreateText("Riddle", canvas, "", 40, engine::FontWeight::Regular, {0, 0, 0, 1});
    typer = text->Owner()->AddComponent<TypeWriterEffect>();
  });
  ASSERT_TRUE(harness.LoadScene("Typing"));
  const std::string tagged = "<size=80>Big</size> end";
  typer->ShowTextAnim(tagged);
  std::vector<std::string> states{typer->currentText};
  for (int i = 0; i < 60; ++i) {
    harness.Step();
    EXPECT_EQ(text->text, tagged);
    EXPECT_EQ(text->VisibleText(), typer->currentText);
    // Frames without progress are dropped, which leaves one entry for each step of the text. A
    // piece of a tag that showed up would add a state such as "<".
    if (typer->currentText != states.back()) states.push_back(typer->currentText);
  }
  EXPECT_EQ(states, (std::vector<std::string>{"", "B", "Bi", "Big", "Big ", "Big e", "Big en", "Big end"}));
  EXPECT_EQ(text->visibleCharacters, -1);
}

}  // namespace
}  // namespace game
