// Driver commands that read what the desktop's outside services did:
// "notifications" (the pending reminders) and "shares" (the shares of this
// run and the clipboard). Documented in docs/driver.md.
#pragma once

namespace platform {
class DesktopShareSheet;
class LocalNotifications;
}  // namespace platform

namespace app {

class Driver;

// Both services must outlive the driver.
void RegisterServiceCommands(Driver& driver, const platform::LocalNotifications& notifications,
                             const platform::DesktopShareSheet& shares);

}  // namespace app
