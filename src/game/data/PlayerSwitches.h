// The player's vibration, haptics and privacy-consent switches, kept in the
// preference store (1 on, 0 off; absent reads as on).
#pragma once

namespace game {

class PlayerSwitches {
 public:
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
