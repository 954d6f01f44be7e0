/*
 * Builds the daily reward popup and hands its parts to the manager that runs it. The ads and coin
 * objects come first, then the canvas with the manager, its colours and settings, and then the
 * widgets from the card down to the buttons. The layout is applied once those widgets exist, and
 * the finished references go to the manager last. The manager sits on the canvas root, while only
 * the panel below it opens and closes.
 */
#include "game/scenes/DailyRewardPanel.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/common/Ink.h"
#include "game/data/GameSettings.h"
#include "game/data/Strings.h"
#include "game/rewards/CoinAnimationManager.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/scenes/AdsSetup.h"
#include "game/scenes/CoinFlightSetup.h"
#include "game/scenes/Layouts.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"

namespace game {
namespace {

using widgets::Rect;

// Above the menu, below the flying coins.
constexpr int kPanelSortingOrder = 60;

// Expects the default colours to be in `daily` already, because it overwrites them with what the
// settings give.
void ApplyDailyRewardSettings(DailyRewardManager& daily) {
  const auto& s = GameSettings::Section("dailyReward");
  GameSettings::Read(s, "rewardHours", daily.rewardHours);
  GameSettings::Read(s, "rewardMinutes", daily.rewardMinutes);
  GameSettings::Read(s, "rewardSeconds", daily.rewardSeconds);
  GameSettings::Read(s, "refreshHours", daily.refreshHours);
  GameSettings::Read(s, "refreshMinutes", daily.refreshMinutes);
  GameSettings::Read(s, "refreshSeconds", daily.refreshSeconds);
  GameSettings::ReadColors(s, "dayColor", daily.dayColor);
  std::string off;
  // The days not reached are a grey of the paper they lie on.
  GameSettings::Read(s, reader::DarkColours() ? "offDayColorDark" : "offDayColor", off);
  // Text that does not parse as a colour yields nothing here, so the theme's grey set by the
  // caller stays.
  if (auto color = engine::Color::FromHtml(off)) daily.offDayColor = *color;
}

// One day of the cycle. Children in the order the manager relies on:
// 0 the white band, 1 the coin (white when reached), 2 the amount label,
// 3 the caption.
engine::Image* BuildDaySlot(engine::Object* card, int day, engine::Vec2 at) {
  engine::Object* slot =
      widgets::Panel(card, "Day" + std::to_string(day), theme::Colors().offDay, 36, theme::kShadow * 0.4f);
  Rect(slot)->Place({0.5f, 0.5f}, at, {270, 300});
  widgets::Panel(slot, "Band", theme::Colors().amountBand, 28, 0);
  widgets::Picture(slot, "Coin", "UI/coin", {110, 110});
  // The amount comes from the manager's own RewardFor, so the label cannot drift from that rule.
  // It is written in the slot's grey because it lies on the band, not on the slot.
  widgets::Label(slot, "Amount", "+" + std::to_string(DailyRewardManager::RewardFor(day)), theme::kBodySize,
                 engine::FontWeight::Black, theme::Colors().offDay);
  widgets::Label(slot, "Caption", strings::Say("daily.day", {{"n", std::to_string(day)}}), theme::kSmallSize,
                 engine::FontWeight::Black, ink::On(theme::Colors().offDay));
  layouts::Apply("DailyReward.Day", slot);
  return slot->GetComponent<engine::Image>();
}

}  // namespace

void BuildDailyReward() {
  BuildAdsManager();
  BuildCoinAnimationManager();

  engine::Object* root = engine::UI::CreateCanvas("DailyReward", kPanelSortingOrder);
  auto* daily = root->AddComponent<DailyRewardManager>();
  daily->dayColor = {theme::kMint, theme::kSky, theme::kOrange, theme::kCoral, theme::kViolet, theme::kSunflower};
  daily->offDayColor = theme::Colors().offDay;
  ApplyDailyRewardSettings(*daily);

  engine::Object* panel = widgets::Panel(root, "DailyRewardPanel", theme::Colors().scrim, 0, 0);
  Rect(panel)->Stretch();
  engine::Object* card = widgets::Panel(panel, "Card", theme::Colors().card, theme::kPanelRadius, theme::kShadow);

  widgets::Picture(card, "Gift", "UI/gift", {200, 200});

  widgets::Label(card, "Title", strings::Say("daily.title"), theme::kHeadingSize, engine::FontWeight::Black,
                 theme::Colors().ink);
  widgets::Label(card, "Subtitle", strings::Say("daily.subtitle"), theme::kSmallSize, engine::FontWeight::Regular,
                 theme::Colors().inkSoft);

  engine::Object* chip = widgets::Panel(card, "Coins", theme::Colors().paper, 50, 0);
  widgets::Picture(chip, "CoinIcon", "UI/coin", {76, 76});
  engine::Text* coinsText = widgets::Label(chip, "coinText", "0", theme::kBodySize, engine::FontWeight::Bold,
                                           theme::Colors().ink, engine::TextAnchor::MiddleRight);

  // Days count from 1 and fill rows of three. Day 1 gives column 0, row 0 and lands at (-300,
  // 200); day 6 gives column 2, row 1 and lands at (300, -130). Slots of 270 by 300 on steps of
  // 300 and 330 leave gaps of 30 both ways. Pushing in day order puts day n at index n - 1 of
  // dayImages.
  for (int day = 1; day <= DailyRewardManager::kDays; ++day) {
    const int column = (day - 1) % 3;
    const int row = (day - 1) / 3;
    daily->dayImages.push_back(
        BuildDaySlot(card, day, {static_cast<float>(column - 1) * 300, 200 - static_cast<float>(row) * 330}));
  }

  engine::Button* doubleButton =
      widgets::TextButton(card, "DoubleReward", strings::Say("daily.double"), widgets::ButtonStyle::Primary);
  engine::Object* play = widgets::Picture(doubleButton->Owner(), "Icon", "UI/play", {70, 70});
  // The label is found by the name "Text" that TextButton gives it; renaming it there breaks this
  // lookup.
  ShowAdReadiness(doubleButton, play->GetComponent<engine::Image>(),
                  doubleButton->Owner()->FindChild("Text")->GetComponent<engine::Text>());
  engine::Button* collect =
      widgets::TextButton(card, "Collect", strings::Say("daily.collect"), widgets::ButtonStyle::Secondary);
  engine::Button* close = widgets::IconButton(card, "Close", "UI/close", 100, {0, 0, 0, 0});
  // Comes after ShowAdReadiness, whose "NotReady" caption is also placed by the layout table.
  layouts::Apply("DailyReward", root);
  // Collect and Close do the same thing here: both only close the panel. The handler keeps a Ref
  // and asks it for the panel at the time of the press.
  engine::Ref<engine::Object> self(panel);
  for (engine::Button* button : {collect, close})
    button->onClick.AddPersistentListener([self] { engine::PopupTransition::Close(self.Get()); });

  daily->dailyRewardUI = panel;
  daily->double_DailyRewrard_button = doubleButton;
  daily->coinsPanel = chip;
  daily->coinsText = coinsText;
  widgets::PopupMotion(panel, card);
  // Only the panel is switched off. The root stays active, so the manager on it keeps running
  // while the popup is hidden.
  panel->SetActive(false);
}

}  // namespace game
