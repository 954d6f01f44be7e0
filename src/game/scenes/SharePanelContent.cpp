/*
 * Builds the share panel as a dim layer over the whole canvas with a card on it. The riddle and
 * the word start empty, to be set for the level being shared. The pieces are placed by the
 * "SharePanel" table, handed to the SharePanel behaviour, and the panel is then hidden and
 * returned.
 */
#include "game/scenes/SharePanelContent.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/Strings.h"
#include "game/scenes/Layouts.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"
#include "game/services/SharePanel.h"

namespace game {

using widgets::Rect;

SharePanel* BuildSharePanel(engine::Object* canvas) {
  engine::Object* panel = widgets::Panel(canvas, "SharePanel", theme::Colors().scrim, 0, 0);
  Rect(panel)->Stretch();
  engine::Object* card = widgets::Panel(panel, "Card", theme::Colors().card, theme::kPanelRadius, theme::kShadow);
  engine::Text* riddle = widgets::Label(card, "ImageText", "", theme::kBodySize, engine::FontWeight::Regular,
                                        theme::Colors().ink, engine::TextAnchor::UpperCenter);
  // The riddle and the word are content, so markup-like characters in them are shown as typed and
  // not read as formatting.
  riddle->richText = false;
  riddle->bestFit = true;
  engine::Text* word =
      widgets::Label(card, "WordText", "", theme::kHeadingSize, engine::FontWeight::Black, theme::Colors().ink);
  word->richText = false;
  word->wrap = false;
  word->bestFit = true;
  engine::Text* message = widgets::Label(card, "MessageText", strings::Say(SharePanel::kPanelText), theme::kSmallSize,
                                         engine::FontWeight::Regular, theme::Colors().inkSoft);

  // Only in the shared picture: a challenge on the top edge of the card.
  engine::Object* challenge = widgets::Panel(card, "ChallengePanel", theme::kSunflower, 40, 0);
  engine::Text* dare = widgets::Label(challenge, "Text", strings::Say("share.guess"), theme::kBodySize,
                                      engine::FontWeight::Black, theme::Colors().ink);
  dare->wrap = false;
  challenge->SetActive(false);

  // Both buttons sit under one parent, so the behaviour can hide or show the pair through the
  // single buttonGroup reference.
  engine::Object* group = engine::UI::CreateElement("ButtonGroup", card);
  engine::Button* share = widgets::TextButton(group, "ShareButton", strings::Say("share.share"),
                                              widgets::ButtonStyle::Primary, widgets::Click::Silent);
  engine::Button* back = widgets::TextButton(group, "BackButton", strings::Say("share.back"),
                                             widgets::ButtonStyle::Secondary, widgets::Click::Silent);

  // The root is the panel and not the canvas, so paths in this table start at the card, as in
  // "Card/ButtonGroup/ShareButton".
  layouts::Apply("SharePanel", panel);

  auto* sharePanel = panel->AddComponent<SharePanel>();
  sharePanel->wordText = word;
  sharePanel->imageText = riddle;
  sharePanel->shareBtn = share;
  sharePanel->backBtn = back;
  sharePanel->messageText = message;
  sharePanel->buttonGroup = group;
  sharePanel->challengePanel = challenge;
  widgets::PopupMotion(panel, card);
  // Hidden only after everything is wired; the caller gets the behaviour of an inactive panel and
  // has to open it.
  panel->SetActive(false);
  return sharePanel;
}

}  // namespace game
