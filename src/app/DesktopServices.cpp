#include "app/DesktopServices.h"

#include "engine/io/OpenUrl.h"
#include "engine/io/Reachability.h"
#include "platform/Services.h"

namespace app {

DesktopServices::DesktopServices() {
  platform::Services::SetVibration(&vibration_);
  platform::Services::SetCloudStorage(&cloudStorage_);
  // The engine's defaults are the desktop ones; set them anyway so a run
  // never inherits what an earlier one installed.
  engine::SetUrlOpener({});
  engine::Reachability::SetProvider({});
}

DesktopServices::~DesktopServices() {
  platform::Services::SetCloudStorage(nullptr);
  platform::Services::SetVibration(nullptr);
}

}  // namespace app
