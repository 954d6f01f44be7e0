/*
 * Hooks a sound onto the button's click event at Start; the music manager is looked up at each
 * click, so without one the click is silent.
 */
#include "game/screens/widgets/ButtonClick.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/data/MusicManager.h"

namespace game {

void ButtonClick::Start() {
  myButton = GetComponent<engine::Button>();
  if (engine::Button* button = myButton.Get())
    button->onClick.AddListener([] {
      if (MusicManager* music = MusicManager::instance.Get()) music->PlaySound("blup");
    });
}

}  // namespace game
