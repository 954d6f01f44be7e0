// The loading screen's look: a progress bar that follows the content
// download.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Cloud_Storage;

class LoaderScreen : public engine::Behaviour {
 public:
  engine::Ref<Cloud_Storage> refresh;
  engine::Ref<engine::Image> bar;    // filled horizontally by the progress
  engine::Ref<engine::Text> status;  // says whether riddles are being fetched

 protected:
  void Start() override;
  void Update() override;

 private:
  float shown_ = 0;
  std::optional<bool> saysFetching_;
};

}  // namespace game
