/*
 * Builds the loading screen's objects, lets the layout table place them, and then hands the status
 * line, the progress bar and the Cloud_Storage behaviour to LoaderScreen.
 */
#include "game/scenes/LoaderScene.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameSettings.h"
#include "game/data/Strings.h"
#include "game/scenes/Layouts.h"
#include "game/screens/LoaderScreen.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"
#include "game/services/Cloud_Storage.h"

namespace game {

void BuildLoaderScene() {
  engine::Object* canvas = widgets::Canvas("Canvas", theme::Colors().paper);
  engine::Object* area = widgets::SafeArea(canvas);

  widgets::Picture(area, "Logo", theme::Colors().logo, {900, 240});

  engine::Text* status = widgets::Label(area, "Status", strings::Say("loader.ready"), theme::kBodySize,
                                        engine::FontWeight::Regular, theme::Colors().inkSoft);

  engine::Object* track = widgets::Panel(area, "ProgressTrack", {0, 0, 0, 0.08f}, 22, 0);
  engine::Object* fill = widgets::Panel(track, "ProgressBar", theme::kMint, 22, 0);
  auto* bar = fill->GetComponent<engine::Image>();
  bar->fillMethod = engine::FillMethod::Horizontal;
  // A fill of 0.02 shows 2% of the bar from the left or right end, so the track does not start out
  // empty.
  bar->fillAmount = 0.02f;

  layouts::Apply("Loader", canvas);

  // A separate object, not a child of the canvas, so the "Loader" table cannot name it. Its
  // address is filled in before LoaderScreen receives the behaviour.
  engine::Object* refreshObject = engine::Object::Create("Cloud_Storage");
  auto* refresh = refreshObject->AddComponent<Cloud_Storage>();
  GameSettings::Read(GameSettings::Section("cloudStorage"), "bucketAddress", refresh->bucketAddress);

  auto* screen = canvas->AddComponent<LoaderScreen>();
  screen->status = status;
  screen->refresh = refresh;
  screen->bar = bar;
}

}  // namespace game
