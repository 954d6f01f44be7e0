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

// The calendar: days 1 to 4 in a row, then day 5 and, three columns wide
// and a little taller, the last day's prize.
constexpr engine::Vec2 kDaySize{200, 280};
constexpr engine::Vec2 kLastDaySize{660, 310};
constexpr float kColumnStep = 230;
constexpr float kFirstRowY = 140;
constexpr float kSecondRowTop = -30;

constexpr float DayCoinSize(int day) { return 80 + 7 * static_cast<float>(day - 1); }

engine::Vec2 DayPosition(int day) {
  const float firstColumn = -1.5f * kColumnStep;
  if (day <= 4) return {firstColumn + static_cast<float>(day - 1) * kColumnStep, kFirstRowY};
  if (day < DailyRewardManager::kDays) return {firstColumn, kSecondRowTop - kDaySize.y / 2};
  return {firstColumn + 2 * kColumnStep, kSecondRowTop - kLastDaySize.y / 2};
}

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
// 0 the amount's band, 1 the coin (white when reached), 2 the amount label,
// 3 the caption. The amounts are large text, so their bands may be soft
// shades of the day's own colour rather than one near-black.
engine::Image* BuildDaySlot(engine::Object* card, int day, engine::Vec2 at, engine::Vec2 size) {
  const bool last = day == DailyRewardManager::kDays;
  engine::Object* slot =
      widgets::Panel(card, "Day" + std::to_string(day), theme::Colors().offDay, 36, theme::kShadow * 0.4f);
  Rect(slot)->Place({0.5f, 0.5f}, at, size);
  widgets::Panel(slot, "Band", theme::Colors().amountBand, 28, 0);
  engine::Object* coin = widgets::Picture(slot, "Coin", "UI/coin", {110, 110});
  widgets::Label(slot, "Amount", "+" + std::to_string(DailyRewardManager::RewardFor(day)),
                 last ? theme::kTitleSize : theme::kHeadingSize, engine::FontWeight::Black, theme::Colors().offDay);
  widgets::Label(slot, "Caption", strings::Say("daily.day", {{"n", std::to_string(day)}}),
                 last ? theme::kBodySize : theme::kSmallSize, engine::FontWeight::Black,
                 ink::On(theme::Colors().offDay));
  layouts::Apply(last ? "DailyReward.LastDay" : "DailyReward.Day", slot);
  // The coin grows with the day, so the calendar reads as a climb to the last.
  if (!last) Rect(coin)->SetSize(engine::Vec2{1, 1} * DayCoinSize(day));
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

  for (int day = 1; day <= DailyRewardManager::kDays; ++day)
    daily->dayImages.push_back(
        BuildDaySlot(card, day, DayPosition(day), day == DailyRewardManager::kDays ? kLastDaySize : kDaySize));

  // Collecting is what every player can do, so it takes the filled face;
  // the advertisement's double is the second choice.
  engine::Button* doubleButton =
      widgets::TextButton(card, "DoubleReward", strings::Say("daily.double"), widgets::ButtonStyle::Secondary);
  engine::Object* play = widgets::Picture(doubleButton->Owner(), "Icon", "UI/play", {70, 70});
  ShowAdReadiness(doubleButton, play->GetComponent<engine::Image>(),
                  doubleButton->Owner()->FindChild("Text")->GetComponent<engine::Text>());
  engine::Button* collect =
      widgets::TextButton(card, "Collect", strings::Say("daily.collect"), widgets::ButtonStyle::Primary);
  engine::Button* close = widgets::IconButton(card, "Close", "UI/close", 100, {0, 0, 0, 0});
  layouts::Apply("DailyReward", root);
  engine::Ref<engine::Object> self(panel);
  for (engine::Button* button : {collect, close})
    button->onClick.AddPersistentListener([self] { engine::PopupTransition::Close(self.Get()); });

  daily->dailyRewardUI = panel;
  daily->double_DailyRewrard_button = doubleButton;
  daily->coinsPanel = chip;
  daily->coinsText = coinsText;
  widgets::PopupMotion(panel, card);
  panel->SetActive(false);
}

}  // namespace game
