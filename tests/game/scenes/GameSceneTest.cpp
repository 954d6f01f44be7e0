// Paints the puzzle screen at the phone shapes it is made for and checks
// that the board, the cells and the riddle really show. Set
// QUILLMERE_SHOTS to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameSettings.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/puzzle/UIManager.h"
#include "game/services/GameplayShareBtn.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace game {
namespace {

using puzzletest::Level;
using puzzletest::Options;
using puzzletest::PuzzleScreen;
using sdltest::Picture;
using sdltest::Pixel;

// The blue limit is a little wider than the other two, so dark ink with a blue tinge still counts.
// A middle tone such as 150, 150, 150 is neither dark nor light.
bool Dark(Pixel p) { return p.r < 110 && p.g < 110 && p.b < 130; }
bool Light(Pixel p) { return p.r > 215 && p.g > 215 && p.b > 215; }

// The cast is unchecked, so the object must be a UI element whose transform really is a
// RectTransform.
engine::Rect ScreenRect(engine::Object* object) {
  return static_cast<engine::RectTransform*>(object->GetTransform())->ScreenRect();
}

// Pixels of the object's rectangle for which `match` holds.
int CountIn(const Picture& picture, engine::Object* object, bool (*match)(Pixel)) {
  // The edges are cut down to whole pixels, since the picture is counted in pixels while the
  // layout works in fractions.
  const engine::Rect r = ScreenRect(object);
  return picture.Count(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.XMax()),
                       static_cast<int>(r.YMax()), match);
}

// The parameter is the screen height; the width stays at the default, which the first test expects
// to be 1080.
class GameSceneShotTest : public ::testing::TestWithParam<int> {
 protected:
  // An environment variable that is set but empty counts as not set, and the picture then goes to
  // the test's own temporary folder.
  std::string ShotPath(const std::string& name) {
    const char* keep = std::getenv("QUILLMERE_SHOTS");
    return engine::FileSystem::Combine(keep && *keep ? keep : temp.path(), name);
  }
  testsupport::TempDir temp;
};

TEST_P(GameSceneShotTest, ThePuzzleScreenShowsRiddleCellsAndTiles) {
  Options options;
  options.height = GetParam();
  PuzzleScreen puzzle({Level{"Ice cream", "I am cold, sweet and melt on a summer tongue.", {0, 1}}}, options);
  // Gives the riddle time to be typed and the tiles time to come in, so the picture shows the
  // screen at rest.
  puzzle.harness.RunFor(3);
  // Two letters are placed so that the picture holds filled and empty cells together, and the
  // second pause lets the tiles finish their flight.
  puzzle.TapTiles({"C", "E"});
  puzzle.harness.RunFor(0.5);
  const std::string file = ShotPath("game-scene-1080x" + std::to_string(options.height) + ".png");
  ASSERT_TRUE(puzzle.harness.Backend().Screenshot(file));

  const Picture picture(file);
  ASSERT_EQ(picture.Width(), 1080);
  ASSERT_EQ(picture.Height(), options.height);
  for (Letter* tile : puzzle.Tiles()) {
    // A tile that was tapped has left its place on the board, so its face and letter are not
    // looked for there.
    if (!tile->IsFree()) continue;
    EXPECT_GT(CountIn(picture, tile->Owner(), Light), 2000) << "a tile's face";
    EXPECT_GT(CountIn(picture, tile->Owner(), Dark), 150) << "a tile's letter " << tile->Text();
  }
  for (LetterField* cell : puzzle.Cells()) {
    EXPECT_GT(CountIn(picture, cell->Owner(), Light), 500) << "a cell's face";
    // Checks both directions at once: a filled cell must have more than 80 dark pixels and an
    // empty one at most 80, so a stray letter fails as surely as a missing one.
    EXPECT_EQ(CountIn(picture, cell->Owner(), Dark) > 80, !cell->isEmpty) << "a cell's letter";
  }
  EXPECT_GT(CountIn(picture, puzzle.screen->taskText->Owner(), Dark), 2000) << "the riddle";
  EXPECT_GT(CountIn(picture, puzzle.screen->coinText.Get(), Dark), 100) << "the coin counter";
  // Everything sits inside the screen.
  for (Letter* tile : puzzle.Tiles()) {
    const engine::Rect r = ScreenRect(tile->Owner());
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.YMax(), static_cast<float>(options.height));
  }
}

TEST_P(GameSceneShotTest, TheSolvedPanelCoversTheBoard) {
  Options options;
  options.height = GetParam();
  options.tilesOnBoard = 0;
  PuzzleScreen puzzle({Level{"sun", "I rise every morning."}}, options);
  puzzle.harness.RunFor(1);
  puzzle.TapTiles({"S", "U", "N"});
  // Leaves time for the last tile to land, the answer to be judged and the panel to come up.
  puzzle.harness.RunFor(1.2);
  const std::string file = ShotPath("game-scene-solved-1080x" + std::to_string(options.height) + ".png");
  ASSERT_TRUE(puzzle.harness.Backend().Screenshot(file));
  const Picture picture(file);
  ASSERT_EQ(picture.Height(), options.height);
  EXPECT_GT(CountIn(picture, puzzle.screen->solvedAnswer->Owner(), Dark), 300) << "the answer on the panel";
  // The label in the dark ink that reads on the green button.
  EXPECT_GT(CountIn(picture, puzzle.screen->continueButton->Owner(), Dark), 3000) << "the continue label";
}

TEST_P(GameSceneShotTest, AWrongThreeWordAnswerShowsRed) {
  Options options;
  options.height = GetParam();
  // The answer has 1 + 3 + 8 = 12 letters, so 14 tiles leave two over when the cells are full.
  options.tilesOnBoard = 14;
  PuzzleScreen puzzle({Level{"a big elephant", "Grey, huge and never forgets."}}, options);
  puzzle.harness.RunFor(2);
  // Every cell filled, in board order: wrong.
  for (int i = 0; i < 12; ++i)
    for (Letter* tile : puzzle.Tiles())
      if (tile->IsFree()) {
        puzzle.Tap(tile->Owner());
        // One tile per round: the tapped tile is no longer free, so the search starts again from
        // the front and twelve rounds fill the twelve cells.
        break;
      }
  // Long enough for the last tile to land and the answer to be judged, but short enough that the
  // letters are still there in red.
  puzzle.harness.RunFor(0.8);
  const std::string file = ShotPath("game-scene-wrong-1080x" + std::to_string(options.height) + ".png");
  ASSERT_TRUE(puzzle.harness.Backend().Screenshot(file));
  const Picture picture(file);
  int red = 0;
  for (LetterField* cell : puzzle.Cells())
    red += CountIn(picture, cell->Owner(), [](Pixel p) { return p.r > 200 && p.g < 80 && p.b < 80; });
  // The red is summed over the cells, so the bound is an average of 100 pixels a cell, 1200
  // together, and a thin letter may fall below it.
  EXPECT_GT(red, 12 * 100) << "the letters turn red";
  const auto rows = puzzle.screen->lettersFields->ChildCount();
  // Three words must share two rows of cells, not take one row each.
  EXPECT_EQ(rows, 2u);
}

INSTANTIATE_TEST_SUITE_P(Phones, GameSceneShotTest, ::testing::Values(1920, 2340),
                         [](const auto& paramInfo) { return "1080x" + std::to_string(paramInfo.param); });

// The sliding share button, shown, keeps off the riddle card, the answer
// rows and the clear control, and stays on the screen, whatever its shape.
struct ShareCase {
  int width, height;
};

// With the shipped settings, as players get them.
class ShareButtonPlaceTest : public ::testing::TestWithParam<ShareCase> {
 protected:
  // Runs before the test body, so the puzzle screen is built with the shipped values already
  // loaded.
  ShareButtonPlaceTest() { GameSettings::Load(GameSettings::DefaultPath()); }
  // Back to empty settings, which is what tests that load none expect to find.
  ~ShareButtonPlaceTest() override { GameSettings::Set(nlohmann::json::object()); }
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 10 and 10 to 20 fail at 10 < 10.
bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

TEST_P(ShareButtonPlaceTest, TheShownShareButtonTouchesNothingElse) {
  Options options;
  options.width = GetParam().width;
  options.height = GetParam().height;
  options.tilesOnBoard = 14;
  PuzzleScreen puzzle({Level{"a big elephant", "Grey, huge and never forgets, whatever the weather."}}, options);
  puzzle.harness.RunFor(2);
  engine::Object* share = puzzle.screen->shareButton.Get();
  ASSERT_NE(share, nullptr);
  auto* button = share->GetComponent<GameplayShareBtn>();
  button->MoveLeft();
  // The wait comes from the button's own travel time plus a margin; measured earlier, the
  // rectangle would be somewhere along the slide and not at its resting place.
  puzzle.harness.RunFor(button->timeOfTravel + 0.2);
  ASSERT_TRUE(button->isOnScreen);

  const engine::Rect shown = ScreenRect(share);
  // Two steps up from the answer rows is the area that holds both the riddle card and the middle
  // part with the clear button.
  engine::Object* area = puzzle.screen->lettersFields->Parent()->Parent();
  const engine::Rect card = ScreenRect(area->FindChild("RiddleCard"));
  EXPECT_FALSE(Overlap(shown, card)) << "the riddle card";
  EXPECT_FALSE(Overlap(shown, ScreenRect(area->FindChild("Middle")->FindChild("ClearButton")))) << "clear";
  for (LetterField* cell : puzzle.Cells()) EXPECT_FALSE(Overlap(shown, ScreenRect(cell->Owner()))) << "a cell";
  EXPECT_GE(shown.x, 0);
  EXPECT_LE(shown.XMax(), static_cast<float>(options.width));
  EXPECT_GE(shown.y, 0);
  EXPECT_LE(shown.YMax(), static_cast<float>(options.height));
}

// Two sizes of the same 9:16 shape, one taller phone and a 3:4 tablet, so both the scale and the
// proportions vary.
INSTANTIATE_TEST_SUITE_P(Screens, ShareButtonPlaceTest,
                         ::testing::Values(ShareCase{540, 960}, ShareCase{1080, 1920}, ShareCase{1080, 2340},
                                           ShareCase{768, 1024}),
                         [](const auto& paramInfo) {
                           // Joined by a letter because a test name may hold only letters, digits
                           // and underscores.
                           return std::to_string(paramInfo.param.width) + "x" + std::to_string(paramInfo.param.height);
                         });

}  // namespace
}  // namespace game
