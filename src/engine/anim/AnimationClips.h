// Stock clips an application registers once by name, so that any
// Animation can play one it was never given. The engine registers none:
// the clips and their names are the application's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimationClips {
 public:
  // Replaces a stock clip of the same name.
  static void Register(AnimationClip clip);
  // Empty for a name that is not one of the stock clips.
  static std::optional<AnimationClip> Standard(std::string_view name);
  static std::vector<std::string> StandardNames();
};

}  // namespace engine
