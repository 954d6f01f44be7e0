/*
 * Turns the player's switches into integer entries in the preference store and reads them back on
 * each call, holding no state of its own. The two toggles read the entry first, write its
 * opposite, and give feedback on the device only when the new value is on.
 */
#include "game/data/PlayerSwitches.h"

#include "engine/io/PreferenceStore.h"
#include "game/data/PreferenceKeys.h"
#include "platform/Services.h"

namespace game {
namespace {

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Current(); }

}  // namespace

void PlayerSwitches::SetMusic(bool on) { Prefs().SetInt(kMusicKey, on ? 1 : 0); }

int PlayerSwitches::Music() const { return Prefs().GetInt(kMusicKey, kSwitchDefault); }

void PlayerSwitches::SetSounds(bool on) { Prefs().SetInt(kSoundsKey, on ? 1 : 0); }

int PlayerSwitches::Sounds() const { return Prefs().GetInt(kSoundsKey, kSwitchDefault); }

void PlayerSwitches::SetVibrate() {
  // A stored 1 becomes 0 and anything else becomes 1; an absent entry reads as 1, so the first
  // toggle switches vibration off without a buzz.
  Prefs().SetInt(kVibrateKey, IsVibrate() != 1 ? 1 : 0);
  if (IsVibrate() == 1) platform::Services::GetVibration().PlayPredefined(3);
}

int PlayerSwitches::IsVibrate() const { return Prefs().GetInt(kVibrateKey, kSwitchDefault); }

void PlayerSwitches::SetTaptic() {
  Prefs().SetInt(kTapticKey, IsTaptic() != 1 ? 1 : 0);
  if (IsTaptic() == 1) platform::Services::GetVibration().HapticImpactHeavy();
}

int PlayerSwitches::IsTaptic() const { return Prefs().GetInt(kTapticKey, kSwitchDefault); }

void PlayerSwitches::SetPrivacy(bool value) { Prefs().SetInt(kPrivacyKey, value ? 1 : 0); }

bool PlayerSwitches::ShowPrivacy() const { return Prefs().GetInt(kPrivacyKey, kSwitchDefault) == 1; }

}  // namespace game
