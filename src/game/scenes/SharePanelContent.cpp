#include "game/scenes/SharePanelContent.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"
#include "game/services/SharePanel.h"

namespace game {

using widgets::Rect;

SharePanel* BuildSharePanel(engine::Object* canvas) {
  engine::Object* panel = widgets::Panel(canvas, "SharePanel", theme::kScrim, 0, 0);
  Rect(panel)->Stretch();
  engine::Object* card = widgets::Panel(panel, "Card", theme::kCard, theme::kPanelRadius, theme::kShadow);
  Rect(card)->Place({0.5f, 0.5f}, {0, 40}, {900, 1100});
  engine::Text* riddle = widgets::Label(card, "ImageText", "", theme::kBodySize, engine::FontWeight::Regular,
                                        theme::kInk, engine::TextAnchor::UpperCenter);
  riddle->richText = false;
  riddle->bestFit = true;
  Rect(riddle->Owner())->Place({0.5f, 1}, {0, -260}, {780, 360});
  engine::Text* word =
      widgets::Label(card, "WordText", "", theme::kHeadingSize, engine::FontWeight::Black, theme::kInk);
  word->richText = false;
  word->wrap = false;
  word->bestFit = true;
  Rect(word->Owner())->Place({0.5f, 1}, {0, -560}, {780, 110});
  engine::Text* message = widgets::Label(card, "MessageText", SharePanel::kPanelText, theme::kSmallSize,
                                         engine::FontWeight::Regular, theme::kInkSoft);
  Rect(message->Owner())->Place({0.5f, 1}, {0, -680}, {780, 80});

  // Only in the shared picture: a challenge on the top edge of the card.
  engine::Object* challenge = widgets::Panel(card, "ChallengePanel", theme::kSunflower, 40, 0);
  Rect(challenge)->Place({0.5f, 1}, {0, 0}, {700, 100});
  engine::Text* dare =
      widgets::Label(challenge, "Text", "Can you guess it?", theme::kBodySize, engine::FontWeight::Black, theme::kInk);
  dare->wrap = false;
  Rect(dare->Owner())->Stretch(24, 0, 24, 0);
  challenge->SetActive(false);

  engine::Object* group = engine::UI::CreateElement("ButtonGroup", card);
  Rect(group)->Place({0.5f, 0}, {0, 200}, {900, 300});
  engine::Button* share =
      widgets::TextButton(group, "ShareButton", "Share", widgets::ButtonStyle::Primary, widgets::Click::Silent);
  Rect(share->Owner())->Place({0.5f, 0.5f}, {0, 60}, {640, theme::kButtonHeight});
  engine::Button* back =
      widgets::TextButton(group, "BackButton", "Back", widgets::ButtonStyle::Secondary, widgets::Click::Silent);
  Rect(back->Owner())->Place({0.5f, 0.5f}, {0, -100}, {640, theme::kButtonHeight});

  auto* sharePanel = panel->AddComponent<SharePanel>();
  sharePanel->wordText = word;
  sharePanel->imageText = riddle;
  sharePanel->shareBtn = share;
  sharePanel->backBtn = back;
  sharePanel->messageText = message;
  sharePanel->buttonGroup = group;
  sharePanel->challengePanel = challenge;
  panel->SetActive(false);
  return sharePanel;
}

}  // namespace game
