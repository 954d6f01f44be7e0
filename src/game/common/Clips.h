// The game's stock clips, registered with the engine by name: "FadeIn" (a
// popup or tile appearing: fades in while growing from 0.6 with a slight
// overshoot, 0.25 s), "FadeOut" (fades out while shrinking to 0.6, 0.2 s),
// "FieldFadeIn" (an answer cell filling: fades in while growing from 0.8,
// 0.2 s) and "FieldFadeOut" (fades out, 0.2 s).
#pragma once

#include <initializer_list>

namespace engine {
class Animation;
class Object;
}  // namespace engine

namespace game::clips {

// Registers them; the helpers below do it on first use, so calling it is
// needed only where an Animation plays them by name directly.
void RegisterStock();
// Plays the clip on the object's Animation, if it has one.
void Play(engine::Object* object, const char* clip);
// Gives the object an Animation holding these stock clips, not playing.
engine::Animation* Add(engine::Object* object, std::initializer_list<const char*> clips);

}  // namespace game::clips
