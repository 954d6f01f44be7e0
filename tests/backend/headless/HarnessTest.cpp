/*
 * Tests the headless harness that other tests build on: finding objects by path, stepping the
 * engine by a fixed time, running until a condition holds, stopping after a quit, and keeping runs
 * apart. The clock tests rest on one rule: the first frame starts at time 0, so after n frames the
 * engine's time is n - 1 steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "support/TempDir.h"

namespace headless {
namespace {

using engine::Object;

struct FindCase {
  std::string path;
  std::string found;  // the found object's "mark" tag, empty for none
};

void PrintTo(const FindCase& row, std::ostream* out) { *out << '"' << row.path << '"'; }

class HarnessFindTest : public ::testing::TestWithParam<FindCase> {};

// Canvas/Panel/{Button, Button/Label, Button}, a second root Canvas/Other,
// an inactive Hidden and, surviving loads, Keeper/Child. Each object's tag
// names it uniquely.
TEST_P(HarnessFindTest, WalksNamesFromTheRootsAndPicksTheNthOfEqualNames) {
  Harness harness;
  harness.Engine().RegisterScene("Tree", [] {
    // Returns the new object so that calls can be nested, with the inner call supplying the parent
    // of the outer one.
    auto make = [](const char* name, const char* mark, Object* parent) {
      Object* o = Object::Create(name, parent);
      o->SetTag(mark);
      return o;
    };
    Object* panel = make("Panel", "panel", make("Canvas", "canvas0", nullptr));
    make("Button", "button0", panel);
    make("Label", "label", make("Button", "button1", panel));
    make("Other", "other", make("Canvas", "canvas1", nullptr));
    make("Hidden", "hidden", nullptr)->SetActive(false);
    Object* keeper = make("Keeper", "keeper", nullptr);
    make("Child", "child", keeper);
    Object::DontDestroyOnLoad(keeper);
  });
  ASSERT_TRUE(harness.LoadScene("Tree"));
  Object* found = harness.Find(GetParam().path);
  // Tags are compared because names repeat in this tree. A path that finds nothing gives an empty
  // string, which is what the rows expect for a miss.
  EXPECT_EQ(found ? found->Tag() : "", GetParam().found);
}

// A name without an index means the first of that name and no other is tried. So
// Canvas/Panel/Button/Label finds nothing, as the label hangs under the second Button, and
// Canvas/Other fails likewise. Panel alone fails because a path starts at a root.
INSTANTIATE_TEST_SUITE_P(
    Paths, HarnessFindTest,
    ::testing::Values(FindCase{"Canvas", "canvas0"}, FindCase{"Canvas[0]", "canvas0"}, FindCase{"Canvas[1]", "canvas1"},
                      FindCase{"Canvas[2]", ""}, FindCase{"Canvas/Panel", "panel"},
                      FindCase{"Canvas/Panel/Button", "button0"}, FindCase{"Canvas/Panel/Button[1]", "button1"},
                      FindCase{"Canvas/Panel/Button[1]/Label", "label"}, FindCase{"Canvas/Panel/Button/Label", ""},
                      FindCase{"Canvas[0]/Panel[0]/Button[1]/Label[0]", "label"}, FindCase{"Canvas[1]/Other", "other"},
                      FindCase{"Canvas/Other", ""}, FindCase{"Hidden", "hidden"}, FindCase{"Keeper/Child", "child"},
                      FindCase{"Panel", ""}, FindCase{"Nowhere", ""}, FindCase{"Canvas[x]", ""}));

struct RunCase {
  double seconds;
  uint64_t frames;
};

void PrintTo(const RunCase& row, std::ostream* out) { *out << row.seconds << " s"; }

class HarnessRunForTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(HarnessRunForTest, AdvancesWholeFixedSteps) {
  Harness harness;
  // Steps a few frames first, so the run is measured from a clock already moving and not from the
  // special first frame.
  harness.Step(3);
  harness.RunFor(GetParam().seconds);
  EXPECT_EQ(harness.Engine().FrameCount(), 3 + GetParam().frames);
  // Frame n starts at (n - 1) steps.
  EXPECT_NEAR(harness.Engine().Time(), (2.0 + static_cast<double>(GetParam().frames)) / 60.0, 1e-9);
}

// A part of a step counts as a whole frame: 0.01 s is shorter than 1/60 s and still takes one.
// Exact multiples must not gain a frame through rounding, so 10 s is 600 frames, and 0 s runs
// none.
INSTANTIATE_TEST_SUITE_P(Durations, HarnessRunForTest,
                         ::testing::Values(RunCase{1.0, 60}, RunCase{0.5, 30}, RunCase{2.0, 120}, RunCase{1.0 / 60, 1},
                                           RunCase{0.01, 1}, RunCase{0.0, 0}, RunCase{10.0, 600}));

TEST(HarnessTest, ClockMovesOneFixedStepPerFrame) {
  HarnessOptions options;
  options.step = 0.25;
  Harness harness(options);
  const auto wallStart = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 30);
  harness.Backend().SetWallStart(wallStart);
  // The first frame has no frame before it, so both its time and its delta are 0.
  harness.Step(1);
  EXPECT_EQ(harness.Engine().Time(), 0.0);
  EXPECT_EQ(harness.Engine().DeltaTime(), 0.0);
  harness.Step(4);
  EXPECT_EQ(harness.Engine().Time(), 1.0);
  EXPECT_EQ(harness.Engine().DeltaTime(), 0.25);
  // Five frames of 250 ms have moved the wall clock by 1250 ms, one step more than the engine's
  // time of 1.0 s, because the first frame counts here as well.
  EXPECT_EQ(engine::Time::Now(), wallStart + std::chrono::milliseconds(1250));
  // The jump of 25 hours adds to the stepped time and does not replace it.
  harness.Engine().AdvanceWallClock(std::chrono::hours(25));
  EXPECT_EQ(engine::Time::Now(), wallStart + std::chrono::hours(25) + std::chrono::milliseconds(1250));
}

TEST(HarnessTest, RunUntilStopsWhenDoneOrOutOfTime) {
  Harness harness;
  // The condition is met at frame 10, well inside the limit of 5 s, so the run ends there at 9/60
  // s.
  EXPECT_TRUE(harness.RunUntil([&] { return harness.Engine().FrameCount() == 10; }, 5));
  EXPECT_EQ(harness.Engine().FrameCount(), 10u);
  // The condition never holds, so the whole second is used up; the time then is the 9/60 s from
  // before plus 1.
  EXPECT_FALSE(harness.RunUntil([] { return false; }, 1));
  EXPECT_NEAR(harness.Engine().Time(), 9.0 / 60 + 1, 1e-9);
}

TEST(HarnessTest, StopsSteppingOnceTheApplicationQuits) {
  Harness harness;
  harness.Step(2);
  harness.Backend().RequestQuit();
  // Of the five steps asked for only one runs: frame 3 takes up the quit request, and the rest are
  // skipped.
  harness.Step(5);
  EXPECT_TRUE(harness.Engine().HasQuit());
  EXPECT_EQ(harness.Engine().FrameCount(), 3u);
  // After a quit no frame can advance the clock, so the wait must give up by itself instead of
  // running out its time.
  EXPECT_FALSE(harness.RunUntil([] { return false; }, 1));
  EXPECT_EQ(harness.Engine().FrameCount(), 3u);
}

TEST(HarnessTest, EachRunHasItsOwnFolderSeedAndLog) {
  std::string folder;
  int first = 0;
  {
    HarnessOptions options;
    options.seed = 99;
    Harness harness(options);
    folder = harness.DataDir();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Drawn from seed 99 and kept, to be compared with the first draw of a later harness that has
    // the same seed.
    first = engine::Random::Range(0, 1 << 30);
    engine::Log::Warning("captured");
    EXPECT_TRUE(harness.Log().Contains("captured"));
    EXPECT_EQ(harness.Log().Lines().size(), 1u);
  }
  // The harness went out of scope with the block above, and its folder must have gone with it.
  EXPECT_FALSE(std::filesystem::exists(folder));
  {
    // Afterwards the default folder is back (pointed at a scratch place here).
    engine::FileSystem::SetDataFolderName("quillmere");  // as the game names it
    testsupport::TempDir xdg;
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied before the variable is changed, since the pointer from getenv may not
    // stay valid after setenv.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
    EXPECT_EQ(engine::FileSystem::PersistentDataPath(), engine::FileSystem::Combine(xdg.path(), "quillmere"));
    // A variable that was not set before is removed again and not left empty, so later tests see
    // the environment as it was.
    if (old)
      ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
      ::unsetenv("XDG_DATA_HOME");
  }
  HarnessOptions options;
  options.seed = 99;
  Harness again(options);
  EXPECT_NE(again.DataDir(), folder);
  // The same seed gives the same first number, whatever the earlier harness drew or logged.
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), first);
  // The warning captured by the first harness must not show up in the log of the second.
  EXPECT_TRUE(again.Log().Lines().empty());
}

}  // namespace
}  // namespace headless
