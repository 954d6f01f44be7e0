/*
 * Keeps the comfort settings in the preference store. The text and motion setters store first and
 * then call Apply, which reads the store back into the engine's globals. Colours are not pushed
 * anywhere; DarkColours works them out at each call.
 */
#include "game/data/ReaderChoices.h"

#include "engine/anim/Motion.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/data/PreferenceKeys.h"

namespace game::reader {
namespace {

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Current(); }

}  // namespace

bool LargeText() { return Prefs().GetInt(kLargeTextKey, 0) == 1; }

void SetLargeText(bool large) {
  Prefs().SetInt(kLargeTextKey, large ? 1 : 0);
  Apply();
}

bool ReducedMotion() { return Prefs().GetInt(kReduceMotionKey, 0) == 1; }

void SetReducedMotion(bool reduced) {
  Prefs().SetInt(kReduceMotionKey, reduced ? 1 : 0);
  Apply();
}

// HasKey tells an unset choice from a stored 0, so the offer ends once SetReducedMotion has
// written either value.
bool ShouldOfferReducedMotion() { return !Prefs().HasKey(kReduceMotionKey) && engine::Screen::PrefersReducedMotion(); }

Theme ChosenTheme() {
  const int stored = Prefs().GetInt(kThemeKey, 0);
  // A stored value other than 1 or 2, such as 7, reads as Light.
  return stored == 1 ? Theme::Dark : stored == 2 ? Theme::System : Theme::Light;
}

void SetTheme(Theme theme) { Prefs().SetInt(kThemeKey, static_cast<int>(theme)); }

bool DarkColours() {
  const Theme theme = ChosenTheme();
  return theme == Theme::Dark || (theme == Theme::System && engine::Screen::PrefersDarkColours());
}

void Apply() {
  engine::Text::readerScale = LargeText() ? kLargeTextScale : 1;
  engine::Motion::reduced = ReducedMotion();
}

}  // namespace game::reader
