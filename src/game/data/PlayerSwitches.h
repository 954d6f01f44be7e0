// The player's switches, kept in the preference store (1 on, 0 off; absent
// reads as on): music and sound effects (the music manager applies them to
// its players), vibration, haptics and the privacy consent.
#pragma once

namespace game {

class PlayerSwitches {
 public:
  void SetMusic(bool on);
  int Music() const;
  void SetSounds(bool on);
  int Sounds() const;
  // Toggles vibration; switched on, it plays predefined effect 3.
  void SetVibrate();
  int IsVibrate() const;
  // Toggles haptics; switched on, it fires one heavy impact.
  void SetTaptic();
  int IsTaptic() const;
  void SetPrivacy(bool value);
  bool ShowPrivacy() const;
};

}  // namespace game
