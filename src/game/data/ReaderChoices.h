// What a player chooses for comfort, kept in the preference store beside
// the sound and vibration switches: larger text, and motion turned down
// (shakes, flights, bounces and the typewriter become short fades or
// instant changes, with the same meaning).
#pragma once

namespace game::reader {

// How much larger text is when the player asks for it.
inline constexpr float kLargeTextScale = 1.2f;

bool LargeText();
void SetLargeText(bool large);
bool ReducedMotion();
void SetReducedMotion(bool reduced);

// Puts the stored choices to work (the text scale, the engine's motion);
// once at start and after each change.
void Apply();

}  // namespace game::reader
