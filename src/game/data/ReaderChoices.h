// What a player chooses for comfort, kept in the preference store beside
// the sound and vibration switches: larger text, motion turned down
// (shakes, flights, bounces and the typewriter become short fades or
// instant changes, with the same meaning), and light or dark colours.
#pragma once

namespace game::reader {

// How much larger text is when the player asks for it.
inline constexpr float kLargeTextScale = 1.2f;

bool LargeText();
void SetLargeText(bool large);
bool ReducedMotion();
void SetReducedMotion(bool reduced);
// Whether to ask the player about less motion: the system wishes for it
// and the player has not chosen either way yet. Off stays the default
// until they say.
bool ShouldOfferReducedMotion();

// Light or dark colours, or whichever the system asks for (light where it
// cannot say). Stored as 0, 1 and 2.
enum class Theme { Light = 0, Dark = 1, System = 2 };
Theme ChosenTheme();
void SetTheme(Theme theme);
// Whether screens are built in dark colours now.
bool DarkColours();

// Puts the stored choices to work (the text scale, the engine's motion);
// once at start and after each change.
void Apply();

}  // namespace game::reader
