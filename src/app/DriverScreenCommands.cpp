#include "app/DriverScreenCommands.h"

#include "app/Driver.h"
#include "backend/headless/HeadlessBackend.h"

namespace app {

void RegisterScreenCommands(Driver& driver, headless::HeadlessBackend& backend) {
  driver.Register("screen", [&backend](const Driver::Json& command) {
    if (command.contains("width") || command.contains("height")) {
      const auto width = Driver::RequireInt(command, "width", 240, 4096);
      const auto height = Driver::RequireInt(command, "height", 240, 4096);
      backend.SetScreenSize(static_cast<int>(width), static_cast<int>(height));
    }
    return Driver::Json{{"width", backend.ScreenWidth()}, {"height", backend.ScreenHeight()}};
  });
}

}  // namespace app
