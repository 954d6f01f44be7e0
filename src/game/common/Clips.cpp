/*
 * Defines four stock animation clips and registers them by name once per process, on first use.
 * Play and Add both call RegisterStock before anything else, so the names are registered by the
 * time an Animation is asked for one.
 */
#include "game/common/Clips.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClips.h"
#include "engine/core/Object.h"

namespace game::clips {
namespace {

engine::AnimationClip Clip(const char* name) {
  engine::AnimationClip clip;
  clip.name = name;
  return clip;
}

}  // namespace

void RegisterStock() {
  // Initialising a local static runs the lambda once, even if several threads make the first call
  // at the same time.
  static const bool registered = [] {
    using engine::Ease;
    engine::AnimationClip fadeIn = Clip("FadeIn");
    fadeIn.alpha = {{0, 0}, {0.25, 1}};
    // Out past full size near the end, then settles back.
    fadeIn.scale = {{0, 0.6f, Ease::OutQuad}, {0.18, 1.05f, Ease::InOutSine}, {0.25, 1}};
    engine::AnimationClip fadeOut = Clip("FadeOut");
    fadeOut.alpha = {{0, 1}, {0.2, 0}};
    fadeOut.scale = {{0, 1, Ease::InQuad}, {0.2, 0.6f}};
    engine::AnimationClip fieldFadeIn = Clip("FieldFadeIn");
    fieldFadeIn.alpha = {{0, 0}, {0.2, 1}};
    fieldFadeIn.scale = {{0, 0.8f, Ease::OutQuad}, {0.2, 1}};
    engine::AnimationClip fieldFadeOut = Clip("FieldFadeOut");
    fieldFadeOut.alpha = {{0, 1}, {0.2, 0}};
    // Listed by pointer because the elements of a braced list are const and could only be copied,
    // not moved.
    for (engine::AnimationClip* clip : {&fadeIn, &fadeOut, &fieldFadeIn, &fieldFadeOut})
      engine::AnimationClips::Register(std::move(*clip));
    return true;
  }();
  (void)registered;
}

void Play(engine::Object* object, const char* clip) {
  RegisterStock();
  if (!object) return;
  if (auto* animation = object->GetComponent<engine::Animation>()) animation->Play(clip);
}

// The object must not be null here, unlike in Play.
engine::Animation* Add(engine::Object* object, std::initializer_list<const char*> clips) {
  RegisterStock();
  auto* animation = object->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  for (const char* clip : clips) animation->AddStandardClip(clip);
  return animation;
}

}  // namespace game::clips
