/*
 * Registers two commands that act on a backend: "screen" changes and reports the headless screen's
 * size and system preferences, and "live" lets the engine run by itself for a while. The handlers
 * keep references, so the backend and engine must outlive their use by the driver.
 */
#include "app/DriverScreenCommands.h"

#include "app/Driver.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"

namespace app {

void RegisterScreenCommands(Driver& driver, headless::HeadlessBackend& backend) {
  driver.Register("screen", [&backend](const Driver::Json& command) {
    // Either field makes both required: a width alone fails at the height check, before the
    // backend is changed.
    if (command.contains("width") || command.contains("height")) {
      const auto width = Driver::RequireInt(command, "width", 240, 4096);
      const auto height = Driver::RequireInt(command, "height", 240, 4096);
      backend.SetScreenSize(static_cast<int>(width), static_cast<int>(height));
    }
    // What the system asks of apps; scenes read it as they are built.
    if (command.contains("prefersDark")) backend.SetPrefersDarkColours(Driver::RequireBool(command, "prefersDark"));
    if (command.contains("prefersReducedMotion"))
      backend.SetPrefersReducedMotion(Driver::RequireBool(command, "prefersReducedMotion"));
    return Driver::Json{{"width", backend.ScreenWidth()},
                        {"height", backend.ScreenHeight()},
                        {"prefersDark", backend.PrefersDarkColours()},
                        {"prefersReducedMotion", backend.PrefersReducedMotion()}};
  });
}

void RegisterLiveCommand(Driver& driver, engine::Engine& engine, sdl::SdlBackend& backend) {
  driver.Register("live", [&engine, &backend](const Driver::Json& command) {
    const auto seconds = Driver::RequireInt(command, "seconds", 1, 600);
    // Both counters run on across commands, so they are noted here and subtracted afterwards: 100
    // before and 160 after answers 60.
    const uint64_t frames = engine.FrameCount(), presented = backend.PresentedFrames();
    // The handler returns only when RunUntil does, so the answer waits for the whole run.
    engine.RunUntil(engine.Time() + static_cast<double>(seconds));
    return Driver::Json{{"frames", engine.FrameCount() - frames}, {"presented", backend.PresentedFrames() - presented}};
  });
}

}  // namespace app
