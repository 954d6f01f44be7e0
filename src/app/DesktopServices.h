// The outside services of a desktop run, installed where the game finds
// them (platform::Services, the URL opener, network reachability) for as
// long as this object lives: no vibration motor, the browser through
// xdg-open, cloud storage as plain web addresses, the rating prompt as an in-game dialog, the network taken as
// reachable. Tests install fakes instead and never make one of these.
#pragma once

#include "platform/cloud/DesktopCloudStorage.h"
#include "platform/rating/DesktopRatingPrompt.h"
#include "platform/vibration/DesktopVibration.h"

namespace app {

class DesktopServices {
 public:
  DesktopServices();
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

 private:
  platform::DesktopVibration vibration_;
  platform::DesktopCloudStorage cloudStorage_;
  platform::DesktopRatingPrompt rating_;
};

}  // namespace app
