#include <gtest/gtest.h>

#include "backend/sdl/TextPainter.h"
#include "engine/ui/Text.h"

namespace sdl {
namespace {

class ReaderScaleTest : public ::testing::Test {
 protected:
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
  const float ownWidth = painter.Measure(label, 2000, 200, 1).right - painter.Measure(label, 2000, 200, 1).left;

  engine::Text::readerScale = 1.25f;
  EXPECT_EQ(painter.Measure(label, 2000, 200, 1).baseSize, 50) << "room to spare";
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
  EXPECT_EQ(painter.Measure(riddle, 600, normal.height, 1).baseSize, 40) << "no height to grow into";

  // Best fit keeps its smallest size and may now reach higher.
  label.bestFit = true;
  label.minSize = 20;
  EXPECT_EQ(painter.Measure(label, 2000, 200, 1).baseSize, 50);
  EXPECT_LT(painter.Measure(label, ownWidth * 0.5f, 200, 1).baseSize, 40);
}

}  // namespace
}  // namespace sdl
