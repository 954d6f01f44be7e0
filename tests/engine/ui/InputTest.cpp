/*
 * Checks when queued input becomes visible and who may read it. Events queued between frames take
 * effect in the next Step, hold for that frame and stay readable until the following one begins.
 * Behaviours record what they see in Update, and the tests compare those records with what Input
 * reports between frames. Used keys, keyboard holders, pointer state and a queued quit are covered
 * as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Notes, in each Update, what the frame's input says.
class InputWatcher : public Behaviour {
 public:
  explicit InputWatcher(std::vector<std::string>* seen) : seen_(seen) {}

 protected:
  void Update() override {
    // The frame number leads each line, so the records show in which frame the input arrived as
    // well as what it was.
    std::string line = std::to_string(Time::frameCount()) + ":";
    if (Input::GetKeyDown("Escape")) line += " Escape";
    if (Input::GetKeyDown("Backspace")) line += " Backspace";
    if (!Input::TextTyped().empty()) line += " text=" + Input::TextTyped();
    if (Input::GetPointerDown()) line += " pointer";
    seen_->push_back(line);
  }

 private:
  std::vector<std::string>* seen_;
};

class UiInputTest : public ::testing::Test {
 protected:
  // The harness member is already built when this body runs, so the engine exists before the first
  // object is created.
  UiInputTest() { Object::Create("Watcher")->AddComponent<InputWatcher>(&seen); }
  std::vector<std::string> seen;  // outlives the run
  headless::Harness harness;
};

TEST_F(UiInputTest, QueuedInputHoldsForExactlyTheNextFrame) {
  harness.Step();
  Input::QueueKeyDown("Escape");
  Input::QueueTextInput("ą");
  Input::QueueTextInput("b");
  harness.Step();
  EXPECT_TRUE(Input::GetKeyDown("Escape"));  // still this frame's, between frames
  EXPECT_FALSE(Input::GetKeyDown("escape"));
  Input::QueueKeyDown("Backspace");
  Input::QueuePointerDown({10, 20});
  // Runs frames 3 and 4. The input belongs to frame 3, so by the time the checks below run it is
  // gone.
  harness.Step(2);
  EXPECT_FALSE(Input::GetKeyDown("Backspace"));
  EXPECT_FALSE(Input::AnyKeyDown());
  EXPECT_THAT(seen, ElementsAre("1:", "2: Escape text=ąb", "3: Backspace pointer", "4:"));
}

// Takes Escape in Update, as a back handler does.
class EscapeTaker : public Behaviour {
 public:
  EscapeTaker(std::vector<std::string>* seen, std::string name) : seen_(seen), name_(std::move(name)) {}

 protected:
  void Update() override {
    // The first caller gets true and uses the key up; later callers in the same frame get false.
    if (Input::UseKeyDown("Escape")) seen_->push_back(name_);
  }

 private:
  std::vector<std::string>* seen_;
  std::string name_;
};

TEST_F(UiInputTest, AUsedKeyIsHandledOnceAndAHolderTakesTheKeyboard) {
  std::vector<std::string> taken;
  Object::Create("Popup")->AddComponent<EscapeTaker>(&taken, "popup");
  Object::Create("Screen")->AddComponent<EscapeTaker>(&taken, "screen");
  harness.Step();
  Input::QueueKeyDown("Escape");
  harness.Step();
  EXPECT_THAT(taken, ElementsAre("popup"));  // first in update order; the screen saw nothing
  EXPECT_FALSE(Input::GetKeyDown("Escape"));

  // Only the addresses matter, as the identity of each holder; the values are not read.
  const int dialog = 0;
  const int overDialog = 0;
  Input::HoldKeyboard(&dialog);
  Input::QueueKeyDown("Escape");
  Input::QueueTextInput("x");
  harness.Step();
  EXPECT_THAT(taken, ElementsAre("popup"));
  EXPECT_TRUE(Input::TextTyped().empty());
  EXPECT_FALSE(Input::AnyKeyDown());
  Input::HoldKeyboard(&overDialog);
  // A refused call does not use the key up, so the newest holder can still take it on the next
  // line.
  EXPECT_FALSE(Input::UseKeyDownAs(&dialog, "Escape")) << "only the newest holder reads";
  EXPECT_TRUE(Input::UseKeyDownAs(&overDialog, "Escape"));
  EXPECT_FALSE(Input::UseKeyDownAs(&overDialog, "Escape")) << "once";
  Input::ReleaseKeyboard(&overDialog);
  Input::ReleaseKeyboard(&dialog);

  Input::QueueKeyDown("Escape");
  harness.Step();
  // With both holders released, ordinary readers get keys again, and the popup is still first in
  // line.
  EXPECT_THAT(taken, ElementsAre("popup", "popup"));
}

TEST_F(UiInputTest, RemembersWherePointersAreAndWhetherHeld) {
  Input::QueuePointerDown({10, 20}, 3);
  Input::QueuePointerMove({30, 40}, 3);
  harness.Step();
  EXPECT_TRUE(Input::PointerHeld(3));
  EXPECT_FALSE(Input::PointerHeld(0));
  // The position is that of the last event in the frame, and both events stay listed in the order
  // they were queued.
  EXPECT_EQ(Input::PointerPosition(3), (Vec2{30, 40}));
  ASSERT_EQ(Input::PointerEvents().size(), 2u);
  EXPECT_EQ(Input::PointerEvents()[1].phase, PointerPhase::Move);
  Input::QueuePointerUp({35, 45}, 3);
  harness.Step();
  EXPECT_FALSE(Input::PointerHeld(3));
  // Lifting the pointer updates its position too, and the position is kept after the release.
  EXPECT_EQ(Input::PointerPosition(3), (Vec2{35, 45}));
  harness.Step();
  EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(UiInputTest, AQueuedQuitEndsTheRunAfterTheNextFrame) {
  Input::QueueQuit();
  EXPECT_FALSE(harness.Engine().HasQuit());
  harness.Step();
  EXPECT_TRUE(harness.Engine().HasQuit());
  // The frame that takes in the quit still runs its updates.
  EXPECT_THAT(seen, ElementsAre("1:"));
}

}  // namespace
}  // namespace engine
