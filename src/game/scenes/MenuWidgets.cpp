/*
 * Builds two pieces for the menu scenes from the common widgets. Both leave the rest to the
 * caller: the button comes back with no listener, and the coin text shows 0 until someone writes
 * to it.
 */
#include "game/scenes/MenuWidgets.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"

namespace game::menu {

using widgets::Rect;

engine::Button* QuietTextButton(engine::Object* parent, const std::string& name, const std::string& label,
                                engine::Color fill, engine::Color ink, engine::Vec2 size) {
  engine::Object* object = widgets::Panel(parent, name, fill, theme::kButtonRadius, theme::kShadow * 0.6f);
  Rect(object)->SetSize(size);
  auto* button = object->AddComponent<engine::Button>();
  engine::Text* text = widgets::Label(object, "Text", label, theme::kButtonSize, engine::FontWeight::Bold, ink);
  text->wrap = false;
  text->bestFit = true;
  // The side insets keep the label off the rounded ends: a button 760 wide leaves 712 for the
  // text, and bestFit shrinks a longer label to that.
  Rect(text->Owner())->Stretch(24, 0, 24, 0);
  widgets::AddPressedLook(object, 0.95f, widgets::Click::Silent);
  return button;
}

engine::Text* CoinChip(engine::Object* parent) {
  engine::Object* chip = widgets::Panel(parent, "Coins", theme::Colors().chip, 50, theme::kShadow * 0.5f);
  Rect(chip)->Place({1, 0.5f}, {-160, 0}, {300, 100});
  engine::Object* coin = widgets::Picture(chip, "CoinIcon", "UI/coin", {76, 76});
  Rect(coin)->Place({0, 0.5f}, {56, 2}, {76, 76});
  engine::Text* coins =
      widgets::Label(chip, "coinText", "0", theme::kBodySize, engine::FontWeight::Bold, theme::Colors().ink);
  coins->Owner()->SetTag("coinText");
  coins->wrap = false;
  coins->bestFit = true;
  // The larger left inset leaves room for the coin picture; of the chip's 300 units, 168 remain
  // for the number.
  Rect(coins->Owner())->Stretch(104, 0, 28, 0);
  return coins;
}

}  // namespace game::menu
