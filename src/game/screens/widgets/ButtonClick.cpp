/*
 * Looks up the button on start and adds a "blup" to its clicks; with no button, it adds nothing.
 */
#include "game/screens/widgets/ButtonClick.h"

#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "game/data/MusicManager.h"

namespace game {

void ButtonClick::Start() {
  myButton = GetComponent<engine::Button>();
  if (!ENGINE_CHECK_WIRED(myButton)) return;
  myButton->onClick.AddListener([] { MusicManager::Play("blup"); });
}

}  // namespace game
