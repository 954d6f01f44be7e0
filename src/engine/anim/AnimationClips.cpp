#include "engine/anim/AnimationClips.h"

namespace engine {

std::optional<AnimationClip> AnimationClips::Standard(std::string_view name) {
  AnimationClip clip;
  clip.name = std::string(name);
  if (name == "FadeIn") {
    clip.alpha = {{0, 0}, {0.25, 1}};
    // Out past full size near the end, then settles back.
    clip.scale = {{0, 0.6f, Ease::OutQuad}, {0.18, 1.05f, Ease::InOutSine}, {0.25, 1}};
  } else if (name == "FadeOut") {
    clip.alpha = {{0, 1}, {0.2, 0}};
    clip.scale = {{0, 1, Ease::InQuad}, {0.2, 0.6f}};
  } else if (name == "FieldFadeIn") {
    clip.alpha = {{0, 0}, {0.2, 1}};
    clip.scale = {{0, 0.8f, Ease::OutQuad}, {0.2, 1}};
  } else if (name == "FieldFadeOut") {
    clip.alpha = {{0, 1}, {0.2, 0}};
  } else {
    return std::nullopt;
  }
  return clip;
}

std::vector<std::string> AnimationClips::StandardNames() {
  return {"FadeIn", "FadeOut", "FieldFadeIn", "FieldFadeOut"};
}

}  // namespace engine
