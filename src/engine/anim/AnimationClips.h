// The game's stock clips, made by name: "FadeIn" (a popup appearing: fades
// in while growing from 0.6 with a slight overshoot, 0.25 s), "FadeOut"
// (fades out while shrinking to 0.6, 0.2 s), "FieldFadeIn" (fades in while
// growing from 0.8, 0.2 s) and "FieldFadeOut" (fades out, 0.2 s).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimationClips {
 public:
  // Empty for a name that is not one of the stock clips.
  static std::optional<AnimationClip> Standard(std::string_view name);
  static std::vector<std::string> StandardNames();
};

}  // namespace engine
