#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <utility>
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
                              theme::kViolet, theme::kSunflower, theme::kWhite,  theme::kLight.paper};
  headless::Harness h;
  std::ifstream file(engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "settings.json"));
  const nlohmann::json settings = nlohmann::json::parse(file);
  for (const auto& list : {settings["dataManager"]["colors"], settings["dailyReward"]["dayColor"]})
    for (const auto& html : list) fills.push_back(*Color::FromHtml(html.get<std::string>()));
  for (const char* off : {"offDayColor", "offDayColorDark"})
    fills.push_back(*Color::FromHtml(settings["dailyReward"][off].get<std::string>()));
  fills.push_back(theme::kLight.unavailable);
  fills.push_back(theme::kDark.unavailable);
  for (const char* grid : {"#F5A741", "#57D1A0", "#EE4D51"}) fills.push_back(*Color::FromHtml(grid));
  for (const Color& fill : fills) {
    SCOPED_TRACE(::testing::Message() << fill.r << " " << fill.g << " " << fill.b);
    EXPECT_GE(ink::Contrast(ink::On(fill), fill), ink::kNormalText);
  }
}

// The fixed pairs of text and what it lies on, in both palettes.
TEST(InkTest, ThePalettesOwnPairsRead) {
  struct Pair {
    const char* what;
    Color theme::Palette::*text;
    Color theme::Palette::*fill;
    float needs;
  };
  using P = theme::Palette;
  const Pair pairs[] = {
      {"text on paper", &P::ink, &P::paper, ink::kNormalText},
      {"text on a card", &P::ink, &P::card, ink::kNormalText},
      {"text on a chip", &P::ink, &P::chip, ink::kNormalText},
      {"secondary text on paper", &P::inkSoft, &P::paper, ink::kNormalText},
      {"secondary text on a card", &P::inkSoft, &P::card, ink::kNormalText},
      {"CLEAR on its chip", &P::coralInk, &P::chip, ink::kNormalText},
      {"a refusal on a card", &P::coralInk, &P::card, ink::kNormalText},
      {"the completion title", &P::mintInk, &P::card, ink::kLargeText},
      {"edges of settings rows on a card", &P::edge, &P::card, ink::kLargeText},
      {"edges on paper", &P::edge, &P::paper, ink::kLargeText},
  };
  for (const auto& [name, palette] : {std::pair{"light", theme::kLight}, std::pair{"dark", theme::kDark}})
    for (const Pair& pair : pairs)
      EXPECT_GE(ink::Contrast(palette.*pair.text, palette.*pair.fill), pair.needs) << name << ": " << pair.what;
  // The daily reward's amounts take their day's colour, reached or not, on their band.
  std::ifstream file(engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "settings.json"));
  const nlohmann::json daily = nlohmann::json::parse(file)["dailyReward"];
  for (const auto& [name, palette, off] :
       {std::tuple{"light", theme::kLight, "offDayColor"}, std::tuple{"dark", theme::kDark, "offDayColorDark"}}) {
    std::vector<std::string> amounts = daily["dayColor"].get<std::vector<std::string>>();
    amounts.push_back(daily[off].get<std::string>());
    for (const std::string& html : amounts)
      EXPECT_GE(ink::Contrast(*Color::FromHtml(html), palette.amountBand), ink::kNormalText) << name << ": " << html;
  }
  // Tiles and cells keep their light faces: an empty cell's edge reads on either paper.
  for (const Color& paper : {theme::kLight.paper, theme::kDark.paper})
    EXPECT_GE(ink::Contrast(theme::kTileEdge, paper), ink::kLargeText);
  EXPECT_GE(ink::Contrast(theme::kTileInk, theme::kTileFace), ink::kNormalText);
  // A colour kept as the fill's own shade on white, only deeper.
  const Color deepened = ink::Deepened(theme::kMint, theme::kWhite, ink::kLargeText);
  EXPECT_GE(ink::Contrast(deepened, theme::kWhite), ink::kLargeText);
  EXPECT_LT(deepened.g, theme::kMint.g);
  EXPECT_EQ(ink::Deepened(theme::kTileInk, theme::kWhite, ink::kNormalText).r, theme::kTileInk.r);
}

}  // namespace
}  // namespace game
