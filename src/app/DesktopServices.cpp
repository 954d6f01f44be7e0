#include "app/DesktopServices.h"

#include "engine/io/OpenUrl.h"
#include "engine/io/Reachability.h"
#include "platform/Services.h"

namespace app {

DesktopServices::DesktopServices() {
  platform::Services::SetVibration(&vibration_);
  platform::Services::SetCloudStorage(&cloudStorage_);
  platform::Services::SetLocalNotifications(&notifications_);
  platform::Services::SetShareSheet(&shareSheet_);
  // The engine's defaults are the desktop ones; set them anyway so a run
  // never inherits what an earlier one installed.
  engine::SetUrlOpener({});
  engine::Reachability::SetProvider({});
}

DesktopServices::~DesktopServices() {
  platform::Services::SetShareSheet(nullptr);
  platform::Services::SetLocalNotifications(nullptr);
  platform::Services::SetCloudStorage(nullptr);
  platform::Services::SetVibration(nullptr);
}

void DesktopServices::Attach(engine::Engine& engine) { notifications_.ShowDueWhileRunning(engine); }

}  // namespace app
