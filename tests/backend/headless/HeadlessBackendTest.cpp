/*
 * Checks the screen size, safe area and screenshots of the backend that runs without a window.
 * Harness supplies a running engine on its own backend, and the static Screen calls answer from
 * that backend's current settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/headless/Harness.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace headless {
namespace {

TEST(HeadlessBackendTest, ScreenIsPortraitByDefaultAndSettable) {
  Harness harness;
  EXPECT_EQ(engine::Screen::Width(), 540);
  EXPECT_EQ(engine::Screen::Height(), 960);
  EXPECT_EQ(engine::Screen::SafeArea(), (engine::Rect{0, 0, 540, 960}));

  harness.Backend().SetScreenSize(1170, 2532);
  EXPECT_EQ(engine::Screen::Width(), 1170);
  EXPECT_EQ(engine::Screen::Height(), 2532);
  // Without a safe area of its own, the whole screen is safe.
  EXPECT_EQ(engine::Screen::SafeArea(), (engine::Rect{0, 0, 1170, 2532}));

  harness.Backend().SetSafeArea({0, 102, 1170, 2289});
  EXPECT_EQ(engine::Screen::SafeArea(), (engine::Rect{0, 102, 1170, 2289}));
  // A safe area set explicitly is neither scaled nor clipped when the screen changes: it stays
  // 1170 wide on a screen of 1000 until it is cleared.
  harness.Backend().SetScreenSize(1000, 2000);
  EXPECT_EQ(engine::Screen::SafeArea(), (engine::Rect{0, 102, 1170, 2289}));
  harness.Backend().ClearSafeArea();
  EXPECT_EQ(engine::Screen::SafeArea(), (engine::Rect{0, 0, 1000, 2000}));
}

TEST(HeadlessBackendTest, ScreenshotOfAnEmptySceneIsTheScreenSizeAndFailuresAreLogged) {
  Harness harness;
  testsupport::TempDir dir;
  harness.Backend().SetScreenSize(90, 160);
  harness.Step();
  ASSERT_TRUE(harness.Backend().Screenshot(dir.path() + "/empty.png"));
  const sdltest::Picture shot(dir.path() + "/empty.png");
  EXPECT_EQ(shot.Width(), 90);
  EXPECT_EQ(shot.Height(), 160);
  // The middle pixel is opaque, so a scene with nothing in it still gives a solid background.
  EXPECT_EQ(shot.At(45, 80).a, 255);
  // Missing parent folders are not created; the call returns false and the error is the last line
  // logged.
  EXPECT_FALSE(harness.Backend().Screenshot(dir.path() + "/missing/folder/shot.png"));
  EXPECT_EQ(harness.Log().Lines().back().level, engine::LogLevel::Error);
}

TEST(HeadlessBackendTest, ScreenshotNeedsItsOwnEngine) {
  Harness harness;
  // This backend runs no engine. The harness's engine is running, but on a different backend, and
  // that must not be enough.
  HeadlessBackend other;
  testsupport::TempDir dir;
  EXPECT_FALSE(other.Screenshot(dir.path() + "/never.png"));
  EXPECT_TRUE(
      harness.Log().Contains("Screenshot '" + dir.path() + "/never.png' needs an engine running on this backend"));
}

}  // namespace
}  // namespace headless
