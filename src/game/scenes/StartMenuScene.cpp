#include "game/scenes/StartMenuScene.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/scenes/DailyRewardPanel.h"
#include "game/scenes/GameSettings.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"

namespace game {
namespace {

using widgets::Rect;

void ApplyHubSettings(DataManager& hub) {
  const auto& s = GameSettings::Section("dataManager");
  GameSettings::ReadColors(s, "colors", hub.colors);
  GameSettings::Read(s, "howMuchLettersOnBoard", hub.howMuchLettersOnBoard);
  GameSettings::Read(s, "defaultWinCoins", hub.defaultWinCoins);
  GameSettings::Read(s, "startCoins", hub.startCoins);
  GameSettings::Read(s, "enableLevelLocking", hub.enableLevelLocking);
  GameSettings::Read(s, "unlockedAtStart", hub.unlockedAtStart);
  GameSettings::Read(s, "unlockStep", hub.unlockStep);
  GameSettings::Read(s, "unlockDoodlesCount", hub.unlockDoodlesCount);
  GameSettings::Read(s, "RemoveClearButtons", hub.RemoveClearButtons);
  GameSettings::Read(s, "Languages", hub.Languages);
  GameSettings::Read(s, "hintsCost", hub.hintsCost);
}

// Until the category list arrives, the menu says what the hub loaded.
class MenuSummary : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> summary;
  engine::Ref<engine::Text> coins;

 protected:
  void Start() override {
    DataManager* hub = DataManager::Instance();
    if (!hub) return;
    size_t categories = hub->levelsData ? hub->levelsData->size() : 0;
    size_t riddles = 0;
    if (hub->levelsData)
      for (const auto& category : *hub->levelsData) riddles += category.Levels.size();
    if (auto* text = summary.Get())
      text->text = std::to_string(riddles) + " riddles in " + std::to_string(categories) + " categories are ready.";
    if (auto* text = coins.Get()) text->text = std::to_string(hub->GetCoinsCount());
  }
};

}  // namespace

void BuildStartMenuScene() {
  engine::Object* hubObject = engine::Object::Create("DataManager");
  ApplyHubSettings(*hubObject->AddComponent<DataManager>());

  engine::Object* canvas = widgets::Canvas("Canvas", theme::kPaper);
  engine::Object* area = widgets::SafeArea(canvas);

  engine::Object* chip = widgets::Panel(area, "Coins", theme::kWhite, 50, theme::kShadow * 0.5f);
  Rect(chip)->Place({1, 1}, {-200, -90}, {320, 100});
  engine::Object* coin = widgets::Picture(chip, "CoinIcon", "UI/coin", {76, 76});
  Rect(coin)->Place({0, 0.5f}, {56, 0}, {76, 76});
  engine::Text* coinText = widgets::Label(chip, "coinText", "0", theme::kBodySize, engine::FontWeight::Bold,
                                          theme::kInk, engine::TextAnchor::MiddleRight);
  coinText->Owner()->SetTag("coinText");
  Rect(coinText->Owner())->Stretch(110, 0, 36, 0);

  engine::Object* logo = widgets::Picture(area, "Logo", "UI/logo", {900, 240});
  Rect(logo)->Place({0.5f, 0.5f}, {0, 420}, {900, 240});
  engine::Text* summary =
      widgets::Label(area, "Summary", "", theme::kBodySize, engine::FontWeight::Regular, theme::kInkSoft);
  Rect(summary->Owner())->Place({0.5f, 0.5f}, {0, -160}, {900, 140});

  auto* menu = canvas->AddComponent<MenuSummary>();
  menu->summary = summary;
  menu->coins = coinText;

  BuildDailyReward();
}

}  // namespace game
