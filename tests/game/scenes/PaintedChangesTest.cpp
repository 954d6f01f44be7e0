// A window paints only where its picture changed. Played through, frame by
// frame, every picture painted that way must equal the same frame painted
// whole: the typewriter, tiles flying to cells, a wrong answer's shake, the
// solved panel, popups and a scrolled list. The off-screen painter blends
// onto its picture itself; each frame must also equal the same frame
// painted whole by SDL's renderer alone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "backend/sdl/OffscreenRenderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/PuzzleScreen.h"
#include "game/screens/MenuScreen.h"

namespace game {
namespace {

// Pixels that differ between the two pictures.
int Differences(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return -1;
  int different = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
    const auto* rowB = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
    for (int x = 0; x < a->w; ++x) different += rowA[x] != rowB[x];
  }
  return different;
}

// Paints every frame both ways and compares.
class Painters {
 public:
  Painters(headless::Harness& harness, int width, int height) : harness_(harness), width_(width), height_(height) {}

  void Frames(int frames, const std::string& what) {
    for (int i = 0; i < frames; ++i) {
      harness_.Step();
      Compare(what + ", frame " + std::to_string(i + 1));
    }
  }
  void Compare(const std::string& what) {
    ASSERT_TRUE(changes_.Render(harness_.Engine(), width_, height_));
    whole_.Invalidate();
    ASSERT_TRUE(whole_.Render(harness_.Engine(), width_, height_));
    ASSERT_EQ(Differences(changes_.Surface(), whole_.Surface()), 0) << what;
    bySdl_.Invalidate();
    ASSERT_TRUE(bySdl_.Render(harness_.Engine(), width_, height_));
    ASSERT_EQ(Differences(whole_.Surface(), bySdl_.Surface()), 0) << what << ", against SDL's own blending";
  }

 private:
  headless::Harness& harness_;
  int width_, height_;
  sdl::OffscreenRenderer changes_;       // keeps its picture and paints the changes
  sdl::OffscreenRenderer whole_;         // paints every frame whole
  sdl::OffscreenRenderer bySdl_{false};  // paints every frame whole, SDL blending every pixel
};

TEST(PaintedChangesTest, ThePuzzleScreenPaintedByItsChangesIsThePuzzleScreen) {
  puzzletest::Options options;
  options.width = 540;
  options.height = 960;
  puzzletest::PuzzleScreen puzzle({puzzletest::Level{"moon", "I wax and wane above the night sea."},
                                   puzzletest::Level{"sun", "I rise every morning."}},
                                  options);
  Painters painters(puzzle.harness, options.width, options.height);
  painters.Frames(150, "the riddle typed, the tiles coming in");
  // A wrong answer: filled in board order, judged, shaken and cleared.
  for (int i = 0; i < 4; ++i) {
    for (Letter* tile : puzzle.Tiles())
      if (tile->IsFree()) {
        puzzle.Tap(tile->Owner());
        break;
      }
    painters.Frames(6, "a tile flies to its cell");
  }
  painters.Frames(60, "the wrong answer");
  for (const char* letter : {"M", "O", "O", "N"}) {
    game::Letter* tile = puzzle.Tile(letter);
    if (!tile) continue;  // a cell kept its letter
    puzzle.Tap(tile->Owner());
    painters.Frames(4, std::string("tapped ") + letter);
  }
  painters.Frames(120, "the solved panel");
}

// The settings popup opened and closed, each for `frames` frames.
void OpenAndCloseSettings(menutest::MenuScreen& menu, Painters& painters, int frames) {
  menu.Tap("Canvas/SafeArea/TopBar/SettingsButton");
  painters.Frames(frames, "the settings popup opening");
  menu.Tap("Canvas/SettingsPopup/Card/CloseButton");
  painters.Frames(frames, "the settings popup closing");
}

TEST(PaintedChangesTest, TheMenusPaintedByTheirChangesAreTheMenus) {
  std::vector<menutest::Category> categories;
  for (const char* name : {"kitchen", "animals", "space", "music", "ocean", "garden", "tools", "toys", "town"})
    categories.push_back({name, 40});
  menutest::MenuScreen menu(categories, 540, 960);
  Painters painters(menu.harness, 540, 960);
  painters.Frames(20, "the start menu");
  OpenAndCloseSettings(menu, painters, 30);
  menu.OpenList();
  painters.Frames(30, "the category list");
  // Dragged up: the rows scroll under the viewport's edge and glide on.
  engine::Object* list = menu.List();
  ASSERT_NE(list, nullptr);
  auto* rect = dynamic_cast<engine::RectTransform*>(list->GetTransform());
  const engine::Vec2 from = rect->ScreenRect().Center();
  engine::Input::QueuePointerDown(from);
  painters.Frames(1, "a finger down");
  for (int i = 1; i <= 8; ++i) {
    engine::Input::QueuePointerMove({from.x, from.y - 40.0f * static_cast<float>(i)});
    painters.Frames(1, "dragged " + std::to_string(i));
  }
  engine::Input::QueuePointerUp({from.x, from.y - 320});
  painters.Frames(60, "the list gliding");
  menu.Tap(menutest::MenuScreen::RowPath(0));
  painters.Frames(40, "the level grid");
}

// On a tablet the popup's dim also lies over the paper beside the play area.
TEST(PaintedChangesTest, APopupOnATabletDimsTheBarsAsAWholePaintDoes) {
  menutest::MenuScreen menu({{"kitchen", 10}}, 768, 1024);
  Painters painters(menu.harness, 768, 1024);
  painters.Frames(5, "the start menu");
  OpenAndCloseSettings(menu, painters, 20);
}

}  // namespace
}  // namespace game
