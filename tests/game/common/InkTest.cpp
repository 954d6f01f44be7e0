#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/io/FileSystem.h"
#include "game/common/Ink.h"
#include "game/screens/widgets/Theme.h"

namespace game {
namespace {

using engine::Color;

TEST(InkTest, ContrastFollowsTheWcagFormula) {
  EXPECT_NEAR(ink::Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21, 1e-3);
  EXPECT_NEAR(ink::Contrast({1, 1, 1, 1}, {1, 1, 1, 1}), 1, 1e-6);
  // White on the primary mint, as the buttons had it.
  EXPECT_NEAR(ink::Contrast({1, 1, 1, 1}, theme::kMint), 1.90, 0.02);
}

// Every fill a text lies on, from the theme and from the shipped settings
// (category rows, reward days), gets an ink that reads at 4.5:1.
TEST(InkTest, EveryFillTheGameWritesOnGetsAnInkThatReads) {
  std::vector<Color> fills = {theme::kMint,   theme::kSky,       theme::kOrange, theme::kCoral,
                              theme::kViolet, theme::kSunflower, theme::kWhite,  theme::kPaper};
  headless::Harness h;
  std::ifstream file(engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "settings.json"));
  const nlohmann::json settings = nlohmann::json::parse(file);
  for (const auto& list : {settings["dataManager"]["colors"], settings["dailyReward"]["dayColor"]})
    for (const auto& html : list) fills.push_back(*Color::FromHtml(html.get<std::string>()));
  fills.push_back(*Color::FromHtml(settings["dailyReward"]["offDayColor"].get<std::string>()));
  for (const char* grid : {"#F5A741", "#57D1A0", "#EE4D51"}) fills.push_back(*Color::FromHtml(grid));
  for (const Color& fill : fills) {
    SCOPED_TRACE(::testing::Message() << fill.r << " " << fill.g << " " << fill.b);
    EXPECT_GE(ink::Contrast(ink::On(fill), fill), ink::kNormalText);
  }
}

// The fixed pairs of text and what it lies on.
TEST(InkTest, TheThemesOwnPairsRead) {
  struct Pair {
    const char* what;
    Color text, fill;
    float needs;
  };
  const Pair pairs[] = {
      {"text on paper", theme::kInk, theme::kPaper, ink::kNormalText},
      {"secondary text on paper", theme::kInkSoft, theme::kPaper, ink::kNormalText},
      {"secondary text on a card", theme::kInkSoft, theme::kCard, ink::kNormalText},
      {"CLEAR on its white button", theme::kCoralInk, theme::kWhite, ink::kNormalText},
      {"the completion title", theme::kMintInk, theme::kCard, ink::kLargeText},
      {"edges of empty cells on paper", theme::kEdge, theme::kPaper, ink::kLargeText},
      {"edges of settings rows on a card", theme::kEdge, theme::kCard, ink::kLargeText},
  };
  for (const Pair& pair : pairs) EXPECT_GE(ink::Contrast(pair.text, pair.fill), pair.needs) << pair.what;
  // A colour kept as the fill's own shade on white, only deeper.
  const Color deepened = ink::Deepened(theme::kMint, theme::kWhite, ink::kLargeText);
  EXPECT_GE(ink::Contrast(deepened, theme::kWhite), ink::kLargeText);
  EXPECT_LT(deepened.g, theme::kMint.g);
  EXPECT_EQ(ink::Deepened(theme::kInk, theme::kWhite, ink::kNormalText).r, theme::kInk.r);
}

}  // namespace
}  // namespace game
