#include "game/scenes/DailyRewardPanel.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/GameSettings.h"
#include "game/rewards/CoinAnimationManager.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/scenes/AdsSetup.h"
#include "game/scenes/CoinFlightSetup.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"

namespace game {
namespace {

using widgets::Rect;

// Above the menu, below the flying coins.
constexpr int kPanelSortingOrder = 60;
constexpr engine::Color kOffDay{0.749f, 0.765f, 0.820f, 1};  // #BFC3D1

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
  GameSettings::Read(s, "offDayColor", off);
  if (auto color = engine::Color::FromHtml(off)) daily.offDayColor = *color;
}

// One day of the cycle. Children in the order the manager relies on:
// 0 the white band, 1 the coin (white when reached), 2 the amount label.
engine::Image* BuildDaySlot(engine::Object* card, int day, engine::Vec2 at) {
  engine::Object* slot = widgets::Panel(card, "Day" + std::to_string(day), kOffDay, 36, theme::kShadow * 0.4f);
  Rect(slot)->Place({0.5f, 0.5f}, at, {270, 300});
  engine::Object* band = widgets::Panel(slot, "Band", theme::kWhite, 28, 0);
  Rect(band)->Place({0.5f, 0}, {0, 54}, {230, 84});
  engine::Object* coin = widgets::Picture(slot, "Coin", "UI/coin", {110, 110});
  Rect(coin)->Place({0.5f, 0.5f}, {0, 22}, {100, 100});
  engine::Text* amount = widgets::Label(slot, "Amount", "+" + std::to_string(DailyRewardManager::RewardFor(day)),
                                        theme::kBodySize, engine::FontWeight::Black, kOffDay);
  Rect(amount->Owner())->Place({0.5f, 0}, {0, 54}, {230, 84});
  engine::Text* caption = widgets::Label(slot, "Caption", "DAY " + std::to_string(day), theme::kSmallSize,
                                         engine::FontWeight::Black, theme::kWhite);
  Rect(caption->Owner())->Place({0.5f, 1}, {0, -36}, {230, 56});
  return slot->GetComponent<engine::Image>();
}

}  // namespace

void BuildDailyReward() {
  BuildAdsManager();
  BuildCoinAnimationManager();

  engine::Object* root = engine::UI::CreateCanvas("DailyReward", kPanelSortingOrder);
  auto* daily = root->AddComponent<DailyRewardManager>();
  daily->dayColor = {theme::kMint, theme::kSky, theme::kOrange, theme::kCoral, theme::kViolet, theme::kSunflower};
  daily->offDayColor = kOffDay;
  ApplyDailyRewardSettings(*daily);

  engine::Object* panel = widgets::Panel(root, "DailyRewardPanel", theme::kScrim, 0, 0);
  Rect(panel)->Stretch();
  engine::Object* card = widgets::Panel(panel, "Card", theme::kCard, theme::kPanelRadius, theme::kShadow);
  Rect(card)->Place({0.5f, 0.5f}, {0, -20}, {980, 1600});

  engine::Object* gift = widgets::Picture(card, "Gift", "UI/gift", {200, 200});
  Rect(gift)->Place({0.5f, 1}, {0, -10}, {200, 200});
  engine::Text* title =
      widgets::Label(card, "Title", "DAILY REWARD", theme::kHeadingSize, engine::FontWeight::Black, theme::kInk);
  Rect(title->Owner())->Place({0.5f, 1}, {0, -200}, {860, 90});
  engine::Text* subtitle = widgets::Label(card, "Subtitle", "Come back every day for a bigger reward.",
                                          theme::kSmallSize, engine::FontWeight::Regular, theme::kInkSoft);
  Rect(subtitle->Owner())->Place({0.5f, 1}, {0, -280}, {860, 70});

  engine::Object* chip = widgets::Panel(card, "Coins", theme::kPaper, 50, 0);
  Rect(chip)->Place({0.5f, 1}, {0, -380}, {320, 100});
  engine::Object* coin = widgets::Picture(chip, "CoinIcon", "UI/coin", {76, 76});
  Rect(coin)->Place({0, 0.5f}, {56, 0}, {76, 76});
  engine::Text* coinsText = widgets::Label(chip, "coinText", "0", theme::kBodySize, engine::FontWeight::Bold,
                                           theme::kInk, engine::TextAnchor::MiddleRight);
  Rect(coinsText->Owner())->Stretch(110, 0, 36, 0);

  for (int day = 1; day <= DailyRewardManager::kDays; ++day) {
    const int column = (day - 1) % 3;
    const int row = (day - 1) / 3;
    daily->dayImages.push_back(
        BuildDaySlot(card, day, {static_cast<float>(column - 1) * 300, 200 - static_cast<float>(row) * 330}));
  }

  engine::Button* doubleButton = widgets::TextButton(card, "DoubleReward", "DOUBLE IT", widgets::ButtonStyle::Primary);
  Rect(doubleButton->Owner())->Place({0.5f, 0}, {0, 300}, {700, theme::kButtonHeight});
  engine::Object* play = widgets::Picture(doubleButton->Owner(), "Icon", "UI/play", {70, 70});
  Rect(play)->Place({0, 0.5f}, {80, 0}, {70, 70});
  engine::Button* collect = widgets::TextButton(card, "Collect", "COLLECT", widgets::ButtonStyle::Secondary);
  Rect(collect->Owner())->Place({0.5f, 0}, {0, 120}, {700, theme::kButtonHeight});
  engine::Button* close = widgets::IconButton(card, "Close", "UI/close", 100, {0, 0, 0, 0});
  Rect(close->Owner())->Place({1, 1}, {-70, -70}, {100, 100});
  engine::Ref<engine::Object> self(panel);
  for (engine::Button* button : {collect, close})
    button->onClick.AddPersistentListener([self] {
      if (engine::Object* object = self.Get()) object->SetActive(false);
    });

  daily->dailyRewardUI = panel;
  daily->double_DailyRewrard_button = doubleButton;
  daily->coinsPanel = chip;
  daily->coinsText = coinsText;
  panel->SetActive(false);
}

}  // namespace game
