// Builds the puzzle scene, top to bottom of the screen and then the layers
// above it.
//
//   Buttons and the top bar ...... QuietButton, BuildTopBar
//   Where the screen splits ...... kSplit and its neighbours, FromTopTo, FromBottomTo
//   Riddle card, clear, hints .... BuildRiddleCard, BuildClearButton, BuildHintButton
//   Completion ................... BuildCompletePanel, BuildCompleteEffect
//   Popups ....................... WatchAdButton, HideOnPress, BuildHintPopup, BuildEarnCoinsPopup
//   Templates (one per level) .... BuildWrongMark, BuildLetterTile, BuildLetterCell, BuildAnswerRow
//   Share button ................. BuildShareButton
//   The scene .................... BuildGameScene: wires the screen's references
#include "game/scenes/GameScene.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/common/Clips.h"
#include "game/data/GameSettings.h"
#include "game/data/Strings.h"
#include "game/puzzle/HintAffordance.h"
#include "game/puzzle/HintPopup.h"
#include "game/puzzle/Letter.h"
#include "game/puzzle/LetterField.h"
#include "game/puzzle/LettersBoard.h"
#include "game/puzzle/LevelCompletePanel.h"
#include "game/puzzle/LevelManager.h"
#include "game/puzzle/TypeWriterEffect.h"
#include "game/puzzle/TypingSkip.h"
#include "game/puzzle/UIManager.h"
#include "game/rewards/CoinAnimationManager.h"
#include "game/rewards/CoinsPopup.h"
#include "game/scenes/AdsSetup.h"
#include "game/scenes/CoinFlightSetup.h"
#include "game/scenes/Layouts.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"
#include "game/services/GameplayShareBtn.h"

namespace game {
namespace {

using widgets::Rect;

constexpr engine::Color kTileLip{0.84f, 0.78f, 0.69f, 1};        // the darker edge under a tile
constexpr engine::Color kLockedCell{0.878f, 0.945f, 0.988f, 1};  // a letter the game gave
constexpr engine::Color kTransparent{0, 0, 0, 0};
constexpr engine::Color kShortOfCoins{0.886f, 0.890f, 0.914f, 1};    // a buy button the coins do not reach
constexpr engine::Color kRewardTint{0.969f, 0.773f, 0.282f, 0.22f};  // the coins won, on the completion card

// A button whose handler plays its own sound (the widgets' buttons click).
engine::Button* QuietButton(engine::Object* parent, const std::string& name, engine::Color fill, float radius,
                            float shadow) {
  engine::Object* object = widgets::Panel(parent, name, fill, radius, shadow);
  auto* button = object->AddComponent<engine::Button>();
  widgets::AddPressedLook(object, 0.95f, widgets::Click::Silent);
  return button;
}

struct TopBar {
  engine::Button* back;
  engine::Text* category;
  engine::Text* level;
  engine::Object* coinText;
  engine::Button* earnCoins;
};

TopBar BuildTopBar(engine::Object* area) {
  engine::Object* bar = engine::UI::CreateElement("TopBar", area);

  engine::Button* back = widgets::IconButton(bar, "BackButton", "UI/back", 124, kTransparent);

  engine::Text* category =
      widgets::Label(bar, "Category", "", theme::kSmallSize - 4, engine::FontWeight::Bold, theme::Colors().inkSoft);
  category->wrap = false;
  category->bestFit = true;
  engine::Text* level =
      widgets::Label(bar, "Level", "", theme::kHeadingSize, engine::FontWeight::Black, theme::Colors().ink);
  level->wrap = false;

  engine::Object* chip = widgets::Panel(bar, "Coins", theme::Colors().chip, 50, theme::kShadow * 0.5f);
  widgets::Picture(chip, "CoinIcon", "UI/coin", {76, 76});
  engine::Text* coins =
      widgets::Label(chip, "coinText", "0", theme::kBodySize, engine::FontWeight::Bold, theme::Colors().ink);
  coins->Owner()->SetTag("coinText");
  coins->wrap = false;
  engine::Button* earn = QuietButton(chip, "EarnCoins", theme::kMint, 36, 0);
  earn->Owner()->GetComponent<engine::Image>()->minTouchSize = theme::kTouchTarget;
  widgets::Label(earn->Owner(), "Plus", "+", 56, engine::FontWeight::Black, ink::On(theme::kMint));
  layouts::Apply("GameScene.TopBar", area);
  return {back, category, level, coins->Owner(), earn};
}

// The screen is split where the riddle card ends: kSplit of the height up
// from the bottom plus kSplitOffset (1270 of 1920). A taller phone gives
// 80 % of its extra height to the card, whose riddle grows into it, and the
// rest to the answer rows.
constexpr float kCardTop = 250;
constexpr float kSplit = 0.2f;
constexpr float kSplitOffset = 886;
// The riddle's type follows the room its card has: the design's 52 on a
// 9:16 card, up to 72 on a tall phone; a long riddle still shrinks to fit.
constexpr int kRiddleSize = 52;
constexpr int kRiddleLargestSize = 72;
constexpr float kRiddleSizePerHeight = 0.21f;
constexpr float kSide = 40;
// The bottom strip stays free for the banner advertisement; the hint
// buttons and the board stack above it.
constexpr float kBannerSpace = 150;
constexpr float kHintHeight = 214;
constexpr float kBoardHeight = 380;
constexpr float kBoardBottom = kBannerSpace + kHintHeight + 16;

// Anchored from `top` below the parent's top edge down to `split` of its
// height plus `offset`, kSide in from both sides.
void FromTopTo(engine::RectTransform* rect, float top, float split, float offset) {
  rect->anchorMin = {0, split};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {-2 * kSide, -(top + offset)};
  rect->anchoredPosition = {0, (offset - top) / 2};
}

// From `bottom` above the parent's bottom edge up to `split` of its height
// plus `offset`, kSide in from both sides.
void FromBottomTo(engine::RectTransform* rect, float bottom, float split, float offset) {
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, split};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {-2 * kSide, offset - bottom};
  rect->anchoredPosition = {0, (bottom + offset) / 2};
}

// Sets the riddle's largest size from its box's height, as the screen goes.
class RiddleType : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> riddle;

 protected:
  void Start() override {
    if (!ENGINE_CHECK_WIRED(riddle)) SetEnabled(false);
  }
  void Update() override {
    engine::Text* text = riddle.Get();
    const float height = text->Owner()->GetComponent<engine::RectTransform>()->Size().y;
    const int size = std::clamp(static_cast<int>(height * kRiddleSizePerHeight), kRiddleSize, kRiddleLargestSize);
    if (text->fontSize != size) text->fontSize = size;
  }
};

struct RiddleCard {
  engine::Text* riddle;
  engine::Text* taskLevel;
  engine::Image* picture;
};

RiddleCard BuildRiddleCard(engine::Object* area) {
  engine::Object* card = widgets::Panel(area, "RiddleCard", theme::Colors().card, theme::kPanelRadius, theme::kShadow);
  // From below the top bar down to kSplit of the screen: 400 high at 9:16,
  // taller on longer phones.
  FromTopTo(Rect(card), kCardTop, kSplit, kSplitOffset);

  // The category's picture sits on the card's upper edge like a badge.
  engine::Object* badge = widgets::Panel(card, "Badge", theme::Colors().chip, 70, theme::kShadow * 0.5f);
  engine::Object* picture = widgets::Picture(badge, "Picture", "UI/star", {112, 112});

  engine::Text* riddle =
      widgets::Label(card, "TaskText", "", kRiddleSize, engine::FontWeight::Regular, theme::Colors().ink);
  riddle->richText = false;
  riddle->lineSpacing = 1.15f;
  riddle->bestFit = true;
  riddle->minSize = 30;
  auto* typer = riddle->Owner()->AddComponent<TypeWriterEffect>();
  GameSettings::Read(GameSettings::Section("gameScene"), "typingDelay", typer->delay);
  // Time does not run backwards: a negative delay types as fast as frames go.
  typer->delay = std::max(typer->delay, 0.0f);
  card->AddComponent<TypingSkip>()->typer = typer;
  card->AddComponent<RiddleType>()->riddle = riddle;

  engine::Text* taskLevel =
      widgets::Label(card, "TaskLevel", "", theme::kSmallSize, engine::FontWeight::Regular, theme::Colors().inkSoft);
  layouts::Apply("GameScene.RiddleCard", card);
  return {riddle, taskLevel, picture->GetComponent<engine::Image>()};
}

engine::Button* BuildClearButton(engine::Object* parent) {
  engine::Button* clear = QuietButton(parent, "ClearButton", theme::Colors().chip, 44, theme::kShadow * 0.4f);
  clear->Owner()->GetComponent<engine::Image>()->minTouchSize = theme::kTouchTarget;
  widgets::Picture(clear->Owner(), "Icon", "UI/clear", {60, 60});

  engine::Text* label = widgets::Label(clear->Owner(), "Text", strings::Say("puzzle.clear"), theme::kSmallSize,
                                       engine::FontWeight::Bold, theme::Colors().coralInk);
  label->wrap = false;
  label->bestFit = true;
  label->minSize = theme::kSmallSize * 3 / 5;
  layouts::Apply("GameScene.ClearButton", parent);
  return clear;
}

struct HintButton {
  engine::Button* button;
  engine::Text* price;
};

HintButton BuildHintButton(engine::Object* row, const std::string& name, int hint, const std::string& title,
                           const std::string& picture, float x) {
  engine::Button* button = QuietButton(row, name, theme::Colors().card, 40, theme::kShadow * 0.6f);
  button->Owner()->AddComponent<engine::CanvasGroup>();
  Rect(button->Owner())->Place({0.5f, 0.5f}, {x, 0}, {312, kHintHeight});
  engine::Object* icon = widgets::Picture(button->Owner(), "Icon", picture, {116, 116});
  engine::Text* label = widgets::Label(button->Owner(), "Title", title, theme::kSmallSize - 4, engine::FontWeight::Bold,
                                       theme::Colors().ink);
  label->wrap = false;

  engine::Object* chip = widgets::Panel(button->Owner(), "Price", {0.969f, 0.773f, 0.282f, 0.22f}, 24, 0);
  chip->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Object* coin = widgets::Picture(chip, "CoinIcon", "UI/coin", {40, 40});
  engine::Text* price =
      widgets::Label(chip, "Text", "", theme::kSmallSize, engine::FontWeight::Bold, theme::Colors().ink);
  price->wrap = false;
  layouts::Apply("GameScene.HintButton", button->Owner());

  // Short of coins: a red price with a lock, the picture and title faded.
  auto* look = button->Owner()->AddComponent<HintAffordance>();
  look->hint = hint;
  look->price = price;
  look->coinIcon = coin->GetComponent<engine::Image>();
  look->face = chip->GetComponent<engine::Image>();
  look->faded = {engine::Ref<engine::Graphic>(icon->GetComponent<engine::Image>()),
                 engine::Ref<engine::Graphic>(label)};
  look->shortPriceColor = theme::Colors().coralInk;
  look->shortFaceColor = {theme::kCoral.r, theme::kCoral.g, theme::kCoral.b, 0.18f};
  return {button, price};
}

// The completion panel: the riddle, its answer, the coins won, one of the
// two offers to double them and the way on. Hidden until a level is solved.
LevelCompletePanel* BuildCompletePanel(engine::Object* canvas, engine::Object* coinCounter) {
  engine::Object* panel = widgets::Panel(canvas, "LevelCompletePanel", theme::Colors().scrim, 0, 0);
  Rect(panel)->Stretch();
  auto* complete = panel->AddComponent<LevelCompletePanel>();
  engine::Object* card = widgets::Panel(panel, "Card", theme::Colors().card, theme::kPanelRadius, theme::kShadow);
  engine::Object* check = widgets::Picture(card, "Check", "UI/check", {180, 180});

  widgets::Label(card, "Title", strings::Say("complete.title"), theme::kTitleSize, engine::FontWeight::Black,
                 theme::Colors().mintInk);
  engine::Text* question = widgets::Label(card, "Question", "", theme::kSmallSize + 2, engine::FontWeight::Regular,
                                          theme::Colors().inkSoft, engine::TextAnchor::UpperCenter);
  question->richText = false;
  question->bestFit = true;
  engine::Object* pill = widgets::Panel(card, "AnswerPill", {0.341f, 0.820f, 0.627f, 0.16f}, 40, 0);
  engine::Text* answer =
      widgets::Label(pill, "Answer", "", theme::kHeadingSize, engine::FontWeight::Black, theme::Colors().ink);
  answer->richText = false;
  answer->wrap = false;
  answer->bestFit = true;

  // The reward: the coins fly from here. The number's rectangle reaches past
  // the pill and the coins leave from its far end, beside the digits, so
  // the player reads what was won while they go.
  engine::Object* reward = widgets::Panel(card, "Reward", kRewardTint, 52, 0);
  reward->GetComponent<engine::Image>()->raycastTarget = false;
  widgets::Picture(reward, "CoinIcon", "UI/coin", {72, 72});
  engine::Text* cost = widgets::Label(reward, "Cost", "", theme::kHeadingSize, engine::FontWeight::Black,
                                      theme::Colors().ink, engine::TextAnchor::MiddleLeft);
  cost->wrap = false;
  Rect(cost->Owner())->pivot = {1, 0.5f};

  engine::Button* twice =
      widgets::TextButton(card, "DoubleCoinButton", strings::Say("complete.double"), widgets::ButtonStyle::Secondary);
  engine::Button* share =
      widgets::TextButton(card, "ShareButton", strings::Say("complete.share"), widgets::ButtonStyle::Secondary);
  engine::Button* next = widgets::TextButton(card, "ContinueButton", strings::Say("complete.continue"),
                                             widgets::ButtonStyle::Primary, widgets::Click::Silent);

  layouts::Apply("GameScene.CompletePanel", panel);

  complete->image = check->GetComponent<engine::Image>();
  complete->continueButton = next;
  complete->doubleCoinButton = twice;
  complete->questionText = question;
  complete->answer = answer;
  complete->cost = cost;
  complete->shareButton = share;
  complete->coinText = coinCounter;
  widgets::PopupMotion(panel, card);
  panel->SetActive(false);
  return complete;
}

engine::ParticleEffect* BuildCompleteEffect(engine::Object* canvas) {
  engine::Object* object = engine::UI::CreateElement("LevelCompleteEffect", canvas);
  // Thrown up and out from just above the completion card's top edge (its
  // centre is 20 up, it is 1280 high), it rains over the screen while the
  // panel opens.
  Rect(object)->Place({0.5f, 0.5f}, {0, 690}, {10, 10});
  auto* effect = object->AddComponent<engine::ParticleEffect>();
  effect->count = 120;
  effect->lifetime = 2.4f;
  effect->startSpeedMin = 3;
  effect->startSpeedMax = 9;
  effect->gravity = 6;
  effect->startSize = 0.2f;
  effect->endSizeScale = 0.7f;
  effect->direction = 90;
  effect->spread = 170;
  effect->colors = {theme::kMint, theme::kSky, theme::kOrange, theme::kCoral, theme::kViolet, theme::kSunflower};
  return effect;
}

// A button in the advertisement style: the play picture and a label.
engine::Button* WatchAdButton(engine::Object* parent, const std::string& label) {
  engine::Button* watch = QuietButton(parent, "WatchAd", theme::kSky, theme::kButtonRadius, theme::kShadow * 0.5f);
  engine::Object* icon = widgets::Picture(watch->Owner(), "Icon", "UI/play", {70, 70});
  engine::Text* text = widgets::Label(watch->Owner(), "Text", label, theme::kButtonSize, engine::FontWeight::Black,
                                      ink::On(theme::kSky));
  text->wrap = false;
  text->bestFit = true;
  text->minSize = theme::kButtonSize * 3 / 5;
  ShowAdReadiness(watch, icon->GetComponent<engine::Image>(), text);
  layouts::Apply("GameScene.WatchAd", watch->Owner());
  return watch;
}

// Closes `panel` when pressed; wired with the scene like a designer would.
void HideOnPress(engine::Button* button, engine::Object* panel) {
  engine::Ref<engine::Object> self(panel);
  button->onClick.AddPersistentListener([self] { engine::PopupTransition::Close(self.Get()); });
}

// The hint popup: title, picture, the coin price on the buy button, the
// advertisement way and a close button. Hidden until a hint is pressed.
HintPopup* BuildHintPopup(engine::Object* canvas) {
  engine::Object* panel = widgets::Panel(canvas, "HintsPanel", theme::Colors().scrim, 0, 0);
  Rect(panel)->Stretch();
  engine::Object* card = widgets::Panel(panel, "Card", theme::Colors().card, theme::kPanelRadius, theme::kShadow);
  engine::Text* title =
      widgets::Label(card, "Title", "", theme::kHeadingSize, engine::FontWeight::Black, theme::Colors().ink);
  title->wrap = false;
  title->bestFit = true;
  engine::Object* picture = widgets::Picture(card, "Picture", "Hints/solve_puzzle", {260, 260});

  engine::Button* buy = QuietButton(card, "UseHint", theme::kMint, theme::kButtonRadius, theme::kShadow * 0.5f);
  engine::Object* coin = widgets::Picture(buy->Owner(), "CoinIcon", "UI/coin", {70, 70});
  engine::Text* price =
      widgets::Label(buy->Owner(), "Text", "", theme::kButtonSize, engine::FontWeight::Black, ink::On(theme::kMint));
  price->wrap = false;
  // Short of coins the buy button turns grey with a lock; it still answers
  // a tap with the refusal.
  auto* buyLook = buy->Owner()->AddComponent<HintAffordance>();
  buyLook->price = price;
  buyLook->coinIcon = coin->GetComponent<engine::Image>();
  buyLook->face = buy->Owner()->GetComponent<engine::Image>();
  buyLook->shortPriceColor = theme::Colors().inkSoft;
  buyLook->shortFaceColor = kShortOfCoins;

  engine::Button* watch = WatchAdButton(card, strings::Say("ads.watch"));

  engine::Button* close = widgets::IconButton(card, "Close", "UI/close", 100, kTransparent, widgets::Click::Silent);

  layouts::Apply("GameScene.HintsPanel", panel);

  auto* hints = panel->AddComponent<HintPopup>();
  hints->hintButton = buy;
  hints->watchAd = watch;
  hints->close = close;
  hints->hintText = title;
  hints->coinText = price;
  hints->hintImage = picture->GetComponent<engine::Image>();
  hints->buyLook = buyLook;
  HideOnPress(close, panel);
  widgets::PopupMotion(panel, card);
  panel->SetActive(false);
  return hints;
}

// The earn-coins popup: coins for watching a rewarded advertisement.
// Hidden until the "+" beside the coin counter is pressed.
CoinsPopup* BuildEarnCoinsPopup(engine::Object* canvas) {
  engine::Object* panel = widgets::Panel(canvas, "EarnCoinsPanel", theme::Colors().scrim, 0, 0);
  Rect(panel)->Stretch();
  engine::Object* card = widgets::Panel(panel, "Card", theme::Colors().card, theme::kPanelRadius, theme::kShadow);
  engine::Text* title =
      widgets::Label(card, "Title", "", theme::kHeadingSize, engine::FontWeight::Black, theme::Colors().ink);
  title->wrap = false;
  title->bestFit = true;
  engine::Object* picture = widgets::Picture(card, "Picture", "earn_coins", {300, 300});
  widgets::Label(card, "Subtitle", strings::Say("coins.subtitle"), theme::kSmallSize, engine::FontWeight::Regular,
                 theme::Colors().inkSoft);
  engine::Button* watch = WatchAdButton(card, strings::Say("ads.watch"));
  engine::Button* close = widgets::IconButton(card, "Close", "UI/close", 100, kTransparent, widgets::Click::Silent);
  HideOnPress(close, panel);
  layouts::Apply("GameScene.EarnCoinsPanel", panel);

  widgets::PopupMotion(panel, card);
  panel->SetActive(false);
  auto* popup = panel->AddComponent<CoinsPopup>();
  popup->watchAd = watch;
  popup->close = close;
  popup->titleText = title;
  popup->titleImage = picture->GetComponent<engine::Image>();
  return popup;
}

// A thick red edge and a bar under the letter: the wrong row reads as
// wrong by its shape too, not by colour alone. Hidden until a verdict.
engine::Object* BuildWrongMark(engine::Object* cell) {
  engine::Object* mark = widgets::Panel(cell, "WrongMark", kTransparent, 20, 0);
  Rect(mark)->Stretch();
  auto* edge = mark->GetComponent<engine::Image>();
  edge->outlineColor = theme::kCoral;
  edge->outlineWidth = 8;
  edge->raycastTarget = false;
  engine::Object* bar = widgets::Panel(mark, "Bar", theme::kCoral, 4, 0);
  bar->GetComponent<engine::Image>()->raycastTarget = false;
  Rect(bar)->anchorMin = {0.2f, 0};
  Rect(bar)->anchorMax = {0.8f, 0};
  Rect(bar)->pivot = {0.5f, 0};
  Rect(bar)->anchoredPosition = {0, 14};
  Rect(bar)->sizeDelta = {0, 8};
  mark->SetActive(false);
  return mark;
}

}  // namespace

engine::Object* BuildLetterTile(engine::Object* parent) {
  engine::Object* tile = engine::UI::CreateElement("Letter", parent);
  Rect(tile)->SetSize({140, 140});
  tile->AddComponent<engine::CanvasGroup>();
  auto* button = tile->AddComponent<engine::Button>();
  clips::Add(tile, {"FadeIn", "FadeOut"});
  auto* letter = tile->AddComponent<Letter>();
  widgets::AddPressedLook(tile, 0.9f, widgets::Click::Silent);
  // The tile's button and its letter go together.
  engine::Ref<Letter> pressed(letter);
  button->onClick.AddPersistentListener([pressed] { pressed->OnClick(); });

  engine::Object* face = widgets::Panel(tile, "Image", theme::kTileFace, 30, 2);
  Rect(face)->Stretch();
  auto* image = face->GetComponent<engine::Image>();
  image->shadowColor = kTileLip;
  image->shadowOffset = {0, -10};
  engine::Text* text = widgets::Label(tile, "Text", "", 72, engine::FontWeight::Black, theme::kTileInk);
  text->richText = false;
  text->wrap = false;
  Rect(text->Owner())->Stretch(0, 6, 0, 0);
  letter->textField = text;
  // Hidden until the board shows the tiles one after another.
  face->SetActive(false);
  text->Owner()->SetActive(false);
  return tile;
}

engine::Object* BuildLetterCell(engine::Object* parent) {
  engine::Object* cell = engine::UI::CreateElement("LetterField", parent);
  Rect(cell)->SetSize({96, 116});
  clips::Add(cell, {"FieldFadeIn", "FieldFadeOut"});
  auto* field = cell->AddComponent<LetterField>();

  engine::Object* face = widgets::Panel(cell, "Image", theme::kTileFace, 20, 10);
  Rect(face)->Stretch();
  auto* image = face->GetComponent<engine::Image>();
  image->shadowOffset = {0, -4};
  image->shadowColor = {0, 0, 0, 0.12f};
  image->outlineColor = theme::kTileEdge;  // an empty cell reads against the paper
  image->outlineWidth = 3;
  engine::Text* text = widgets::Label(cell, "Text", "", 64, engine::FontWeight::Black, theme::kTileInk);
  text->richText = false;
  text->wrap = false;
  Rect(text->Owner())->Stretch();
  field->text = text;
  field->background = image;
  field->wrongMark = BuildWrongMark(cell);
  field->emptyColor = theme::kTileFace;
  field->lockedColor = kLockedCell;
  return cell;
}

engine::Object* BuildAnswerRow(engine::Object* parent) {
  engine::Object* row = engine::UI::CreateElement("Row", parent);
  Rect(row)->SetSize({1000, 116});
  auto* layout = row->AddComponent<engine::HorizontalLayout>();
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  layout->spacing = 10;
  return row;
}

// The share button that slides in and out at the right edge, beside the
// clear control: measured from the bottom, where the board's height is
// fixed, it stays clear of the riddle card (which grows with the screen);
// hidden just past the edge until its first slide-in.
constexpr float kShareSize = 120;

GameplayShareBtn* BuildShareButton(engine::Object* area) {
  engine::Button* button = widgets::IconButton(area, "ShareButton", "UI/share", kShareSize, theme::Colors().chip);
  auto* share = button->Owner()->AddComponent<GameplayShareBtn>();
  share->timeOfTravel = 0.6f;
  share->repeatTime = 12;
  share->leftPosition = {-100, kBoardBottom + kBoardHeight + 84, 0};
  share->rightPosition = {110, kBoardBottom + kBoardHeight + 84, 0};
  const auto& settings = GameSettings::Section("shareButton");
  GameSettings::Read(settings, "timeOfTravel", share->timeOfTravel);
  GameSettings::Read(settings, "repeatTime", share->repeatTime);
  for (auto [key, target] :
       {std::pair{"leftPosition", &share->leftPosition}, std::pair{"rightPosition", &share->rightPosition}}) {
    std::vector<float> xy;
    GameSettings::Read(settings, key, xy);
    if (xy.size() == 2) *target = {xy[0], xy[1], 0};
  }
  Rect(button->Owner())->Place({1, 0}, {share->rightPosition.x, share->rightPosition.y}, {kShareSize, kShareSize});
  return share;
}

void BuildGameScene() {
  engine::Object::Create("LevelManager")->AddComponent<LevelManager>();

  engine::Object* canvas = widgets::Canvas("Canvas", theme::Colors().paper);
  if (auto* backdrop = canvas->FindChild("Background")->GetComponent<engine::Image>())
    backdrop->sprite = "Backgrounds/paper";
  engine::Object* area = widgets::SafeArea(canvas);

  const TopBar top = BuildTopBar(area);
  const RiddleCard card = BuildRiddleCard(area);

  // Between the card and the board: the answer rows and the clear control.
  engine::Object* middle = engine::UI::CreateElement("Middle", area);
  FromBottomTo(Rect(middle), kBoardBottom + kBoardHeight + 20, kSplit, kSplitOffset - 30);
  engine::Object* answer = engine::UI::CreateElement("AnswerArea", middle);
  Rect(answer)->Stretch(0, 110, 0, 0);
  auto* rows = answer->AddComponent<engine::GridLayout>();
  rows->constraint = engine::GridConstraint::FixedColumnCount;
  rows->constraintCount = 1;
  rows->childAlignment = engine::TextAnchor::MiddleCenter;
  engine::Button* clear = BuildClearButton(middle);

  engine::Object* board = widgets::Panel(area, "LettersBoard", theme::Colors().tray, theme::kPanelRadius, 0);
  board->GetComponent<engine::Image>()->raycastTarget = false;
  Rect(board)->Place({0.5f, 0}, {0, kBoardBottom + kBoardHeight / 2}, {1000, kBoardHeight});
  auto* grid = board->AddComponent<engine::GridLayout>();
  grid->padding = {22, 22, 22, 22};
  board->AddComponent<LettersBoard>();

  engine::Object* hints = engine::UI::CreateElement("Hints", area);
  Rect(hints)->Place({0.5f, 0}, {0, kBannerSpace + kHintHeight / 2}, {1000, kHintHeight});
  const HintButton solve =
      BuildHintButton(hints, "SolvePuzzle", 0, strings::Say("hint.solve"), "Hints/solve_puzzle", -344);
  const HintButton remove =
      BuildHintButton(hints, "RemoveLetters", 1, strings::Say("hint.remove"), "Hints/remove_letters", 0);
  const HintButton reveal =
      BuildHintButton(hints, "RevealLetter", 2, strings::Say("hint.reveal"), "Hints/reveal_letter", 344);

  BuildCoinAnimationManager();
  BuildAdsManager();
  LevelCompletePanel* complete = BuildCompletePanel(canvas, top.coinText->Parent());
  engine::ParticleEffect* effect = BuildCompleteEffect(canvas);
  HintPopup* hintPopup = BuildHintPopup(canvas);
  CoinsPopup* earnCoinsPopup = BuildEarnCoinsPopup(canvas);
  GameplayShareBtn* shareButton = BuildShareButton(area);

  engine::Object* managerObject = engine::Object::Create("UIManager");
  auto* screen = managerObject->AddComponent<UIManager>();
  screen->taskText = card.riddle;
  screen->taskLevel = card.taskLevel;
  screen->letterPrefab = BuildLetterTile;
  screen->letterFieldPrefab = BuildLetterCell;
  screen->lettersBoard = board;
  screen->lettersFields = answer;
  screen->horizontalLyoutPrefab = BuildAnswerRow;
  screen->levelCompletePanel = complete->Owner();
  screen->coinText = top.coinText;
  screen->hintsPanel = hintPopup->Owner();
  screen->earnCoinsPanel = earnCoinsPopup->Owner();
  screen->buttons = {solve.button, remove.button, reveal.button};
  screen->backBtn = top.back;
  screen->earnCoins = top.earnCoins;
  screen->levelCompleteEffect = effect;
  screen->categoryCaption = top.category;
  screen->levelCaption = top.level;
  screen->riddlePicture = card.picture;
  screen->hintPrices = {solve.price, remove.price, reveal.price};
  screen->shareButton = shareButton->Owner();
  screen->solvedAnswer = complete->answer;
  screen->continueButton = complete->continueButton;
  screen->letterColor = theme::kTileInk;
  screen->solvedCellColor = theme::kMint;

  engine::Ref<UIManager> controller(screen);
  clear->onClick.AddPersistentListener([controller] { controller->ClearAll(); });
}

}  // namespace game
