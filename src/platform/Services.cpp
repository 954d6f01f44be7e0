#include "platform/Services.h"

#include "platform/vibration/DesktopVibration.h"

namespace platform {
namespace {

Vibration*& InstalledVibration() {
  static Vibration* installed = nullptr;
  return installed;
}

}  // namespace

Vibration& Services::GetVibration() {
  static DesktopVibration none;
  Vibration* installed = InstalledVibration();
  return installed ? *installed : none;
}

void Services::SetVibration(Vibration* vibration) { InstalledVibration() = vibration; }

}  // namespace platform
