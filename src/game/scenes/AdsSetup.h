// The ads dispatcher's object with its adapter to the advertising service,
// set up from the "ads" settings. Every scene that may ask for an
// advertisement builds one; only the first survives, later copies remove
// themselves.
#pragma once

namespace engine {
class Button;
class Graphic;
class Object;
}  // namespace engine

namespace game {

void BuildAdsManager();

// Gives a watch-advertisement button its look while no ad is ready: the
// fill greys, `picture` and `label` fade, and a caption "NotReady" says so
// (placed by the scene's layout table).
void ShowAdReadiness(engine::Button* button, engine::Graphic* picture, engine::Graphic* label);

}  // namespace game
