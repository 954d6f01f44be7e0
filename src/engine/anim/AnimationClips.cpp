/*
 * Holds one process-wide list of clips, searched by name from front to back and kept in the order
 * of first registration.
 */
#include "engine/anim/AnimationClips.h"

#include <utility>

namespace engine {
namespace {

// Built on the first call, so clips can be registered even during static initialisation.
std::vector<AnimationClip>& Stock() {
  static std::vector<AnimationClip> clips;
  return clips;
}

}  // namespace

void AnimationClips::Register(AnimationClip clip) {
  for (AnimationClip& existing : Stock())
    if (existing.name == clip.name) {
      existing = std::move(clip);
      return;
    }
  Stock().push_back(std::move(clip));
}

std::optional<AnimationClip> AnimationClips::Standard(std::string_view name) {
  // Hands out a copy, so a later Register leaves clips already taken unchanged.
  for (const AnimationClip& clip : Stock())
    if (clip.name == name) return clip;
  return std::nullopt;
}

std::vector<std::string> AnimationClips::StandardNames() {
  std::vector<std::string> names;
  for (const AnimationClip& clip : Stock()) names.push_back(clip.name);
  return names;
}

}  // namespace engine
