#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "backend/sdl/TextPainter.h"
#include "engine/ui/Text.h"

namespace sdl {
namespace {

class ReaderScaleTest : public ::testing::Test {
 protected:
  // The scale is static and so shared by all texts in the process. Resetting it here, which
  // happens after a failed assertion too, keeps it from leaking into later tests.
  ~ReaderScaleTest() override { engine::Text::readerScale = 1; }
  TextPainter painter{nullptr};  // measuring needs no renderer
};

// A reader's larger text grows where its element has room for it, as far
// as the room goes, and never below the size the screen gave it.
TEST_F(ReaderScaleTest, TextGrowsIntoTheRoomItsElementHas) {
  engine::Text label;
  label.text = "Play a riddle";
  label.fontSize = 40;
  label.wrap = false;
  // Taken while the scale is still 1, so this is the width at size 40 that the tighter boxes below
  // are cut from.
  const float ownWidth = painter.Measure(label, 2000, 200, 1).right - painter.Measure(label, 2000, 200, 1).left;

  engine::Text::readerScale = 1.25f;
  EXPECT_EQ(painter.Measure(label, 2000, 200, 1).baseSize, 50) << "room to spare";
  // A box 1.1 times as wide lies between the width needed at 40 and the roughly 1.25 times needed
  // at 50, so the size must land in between.
  const TextBlock snug = painter.Measure(label, ownWidth * 1.1f, 200, 1);
  EXPECT_GT(snug.baseSize, 40);
  EXPECT_LT(snug.baseSize, 50) << "as far as the width goes";
  EXPECT_EQ(painter.Measure(label, ownWidth * 0.5f, 200, 1).baseSize, 40) << "never below its own size";

  // Wrapped text grows while its lines fit the height.
  engine::Text riddle;
  riddle.text = "I have keys but open no locks, and space but no room.";
  riddle.fontSize = 40;
  engine::Text::readerScale = 1;
  const TextBlock normal = painter.Measure(riddle, 600, 1000, 1);
  engine::Text::readerScale = 1.25f;
  EXPECT_EQ(painter.Measure(riddle, 600, 1000, 1).baseSize, 50);
  // This height is just what the lines take at size 40, so any larger size would overflow it.
  EXPECT_EQ(painter.Measure(riddle, 600, normal.height, 1).baseSize, 40) << "no height to grow into";

  // Best fit keeps its smallest size and may now reach higher.
  label.bestFit = true;
  label.minSize = 20;
  EXPECT_EQ(painter.Measure(label, 2000, 200, 1).baseSize, 50);
  // With best fit the floor is minSize and no longer fontSize, so the half-width box that kept 40
  // above now gives less.
  EXPECT_LT(painter.Measure(label, ownWidth * 0.5f, 200, 1).baseSize, 40);
}

const char* const kNoEmojiFont =
    "no colour emoji font found (desktop: Debian's fonts-noto-color-emoji; the browser build carries none)";

struct Painted {
  int left = 0, right = 0;  // columns [left, right) of the matching pixels, rows likewise
  int top = 0, bottom = 0;
  // `red` sums the red channel of the matching pixels, a measure of brightness that a fade scales
  // down in proportion.
  long count = 0, red = 0;
};

// Paints texts on black with a software renderer and reads the pixels back.
class EmojiTest : public ::testing::TestWithParam<int> {
 protected:
  EmojiTest() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    painter_ = std::make_unique<TextPainter>(renderer_);
  }
  ~EmojiTest() override {
    // The painter was given the renderer, so it has to go first. Left to the unique_ptr it would
    // be destroyed only after this body, when the renderer is already gone.
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  // Reuses one label, so the returned reference shows the words of the latest call. Wrapping is
  // off to keep the words on one line, where columns can tell them apart.
  const engine::Text& Label(const std::string& words) {
    label_.text = words;
    label_.fontSize = GetParam();
    label_.wrap = false;
    label_.alignment = engine::TextAnchor::MiddleLeft;
    return label_;
  }
  float Width(const std::string& words) {
    const TextBlock block = painter_->Measure(Label(words), kWidth, kHeight, 1);
    return block.right - block.left;
  }
  void Paint(const std::string& words, SDL_Color colour) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    painter_->Draw(Label(words), SDL_FRect{0, 0, kWidth, kHeight}, {1, 1}, 1, colour);
    // SDL may queue drawing commands; presenting flushes them to the surface before Find reads it.
    SDL_RenderPresent(renderer_);
  }
  // Where pixels in columns [x0, x1) pass `match` (r, g, b).
  template <typename Match>
  Painted Find(int x0, int x1, Match match) const {
    // Starts as an inside-out box that the first match snaps into shape. With no match the edges
    // stay meaningless, so look at `count` first.
    Painted found{kWidth, 0, kHeight, 0};
    for (int y = 0; y < kHeight; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
      for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
        const int r = (row[x] >> 16) & 0xFF, g = (row[x] >> 8) & 0xFF, b = row[x] & 0xFF;
        if (!match(r, g, b)) continue;
        found.left = std::min(found.left, x);
        found.right = std::max(found.right, x + 1);
        found.top = std::min(found.top, y);
        found.bottom = std::max(found.bottom, y + 1);
        ++found.count;
        found.red += r;
      }
    }
    return found;
  }

  static constexpr int kWidth = 640, kHeight = 240;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextPainter> painter_;
  engine::Text label_;
};

// The nerd face after the letters takes its own width, stands on the
// baseline a little taller than the capitals, and stays yellow under a
// blue text colour; a fade dims it with the letters.
TEST_P(EmojiTest, AnEmojiTakesItsWidthKeepsItsColoursAndFadesWithTheText) {
  if (TextPainter::EmojiFontPath().empty()) GTEST_SKIP() << kNoEmojiFont;
  const int size = GetParam();
  // The difference is the emoji's own width: between 21.6 and 30 px at size 24.
  const float letters = Width("HH "), whole = Width("HH \U0001F913");
  EXPECT_GT(whole - letters, 0.9f * size) << "a box would be narrower";
  EXPECT_LT(whole - letters, 1.25f * size);

  constexpr SDL_Color kBlue{40, 90, 200, 255};
  auto lit = [](int r, int g, int b) { return r + g + b > 0; };
  // The blue text colour fails all three limits, and blending it with black only lowers its red,
  // so no letter pixel can pass as yellow.
  auto yellow = [](int r, int g, int b) { return r > 160 && g > 120 && b < 100; };
  Paint("HH \U0001F913", kBlue);
  const int split = static_cast<int>(letters);
  const Painted capitals = Find(0, split, lit), emoji = Find(split, kWidth, lit);
  EXPECT_EQ(Find(0, split, yellow).count, 0) << "the letters keep the text colour";
  const Painted face = Find(split, kWidth, yellow);
  EXPECT_GT(face.count, size * size / 4) << "the emoji keeps its own colours";
  EXPECT_LT(emoji.top, capitals.top) << "a little taller than a capital";
  EXPECT_GT(emoji.top, capitals.top - size * 3 / 10);
  EXPECT_NEAR(emoji.bottom, capitals.bottom, size / 10 + 1) << "standing on the baseline";
  EXPECT_LE(emoji.right, static_cast<int>(whole) + 2);

  Paint("HH \U0001F913", SDL_Color{kBlue.r, kBlue.g, kBlue.b, 128});
  const Painted faded = Find(split, kWidth, lit);
  // Alpha 128 is 128 / 255 = 0.502, and over black that scales the red sum by the same factor; the
  // tolerance leaves room for rounding.
  EXPECT_NEAR(static_cast<double>(faded.red) / static_cast<double>(emoji.red), 0.5, 0.06);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EmojiTest, ::testing::Values(24, 72));

struct DrawCase {
  const char* name;
  char32_t codePoint;
  bool drawable;
  bool needsEmojiFont;
};

class CanDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(CanDrawTest, TheEmojiFontAnswersForWhatTheFaceLacks) {
  const DrawCase& row = GetParam();
  if (row.needsEmojiFont && TextPainter::EmojiFontPath().empty()) GTEST_SKIP() << kNoEmojiFont;
  TextPainter painter{nullptr};
  for (engine::FontWeight weight : {engine::FontWeight::Regular, engine::FontWeight::Black})
    EXPECT_EQ(painter.CanDraw(row.codePoint, weight), row.drawable);
}

INSTANTIATE_TEST_SUITE_P(CodePoints, CanDrawTest,
                         ::testing::Values(DrawCase{"Letter", U'\u00E9', true, false},
                                           DrawCase{"Emoji", U'\U0001F913', true, true},
                                           DrawCase{"PrivateUse", U'\U0010FFFD', false, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Screens that give texts of one kind one size ask the painter through the
// engine; a painter that replaces another takes the question over.
TEST(TextPainterFitTest, ThePainterAnswersTheEnginesFitQuestion) {
  engine::Text answer;
  answer.text = "Hot cross bun";
  answer.fontSize = 60;
  answer.bestFit = true;
  answer.minSize = 12;
  auto first = std::make_unique<TextPainter>(nullptr);
  ASSERT_TRUE(engine::Text::fitSize);
  const int fits = engine::Text::fitSize(answer, {200, 60});
  EXPECT_EQ(fits, first->Measure(answer, 200, 60, 1).baseSize);
  EXPECT_LT(fits, 60) << "too wide to stay at its own size";
  EXPECT_EQ(engine::Text::fitSize(answer, {2000, 200}), 60);

  auto second = std::make_unique<TextPainter>(nullptr);
  first.reset();
  ASSERT_TRUE(engine::Text::fitSize);
  EXPECT_EQ(engine::Text::fitSize(answer, {200, 60}), fits);
  second.reset();
  EXPECT_FALSE(engine::Text::fitSize);
}

}  // namespace
}  // namespace sdl
