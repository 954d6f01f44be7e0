// Driver commands that read what the desktop's outside services did:
// "notifications" (the pending reminders) and "shares" (the shares of this
// run and the clipboard). Documented in docs/driver.md.
#pragma once

namespace app {

class DesktopServices;
class Driver;

void RegisterServiceCommands(Driver& driver, DesktopServices& services);

}  // namespace app
