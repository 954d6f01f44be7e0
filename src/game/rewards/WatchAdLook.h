// Makes a watch-advertisement button look unavailable while no rewarded
// advertisement is ready: its fill greys, its picture and label fade and a
// small caption says the ad is not ready yet. A tap does what it always
// does. The service's news (ready, started, finished) asks for a frame, so
// the look changes even when nobody touches the screen.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
class Image;
class Object;
}  // namespace engine

namespace game {

class WatchAdLook : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> face;
  std::vector<engine::Ref<engine::Graphic>> faded;
  engine::Ref<engine::Object> notReady;  // the caption shown meanwhile
  engine::Color waitingFaceColor{0.749f, 0.792f, 0.839f, 1};
  // What faded texts are written in meanwhile, so they still read on the grey.
  std::optional<engine::Color> waitingInk;
  float fadedAlpha = 0.5f;

  // Whether it shows the advertisement as ready right now.
  bool LooksReady() const { return shows_.value_or(true); }
  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Show(bool ready);

  std::optional<bool> shows_;
  bool kept_ = false;
  engine::Color faceColor_{};
  std::vector<engine::Color> fadedColors_;
};

}  // namespace game
