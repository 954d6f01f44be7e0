#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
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
  harness.Step(2);
  EXPECT_FALSE(Input::GetKeyDown("Backspace"));
  EXPECT_FALSE(Input::AnyKeyDown());
  EXPECT_THAT(seen, ElementsAre("1:", "2: Escape text=ąb", "3: Backspace pointer", "4:"));
}

TEST_F(UiInputTest, RemembersWherePointersAreAndWhetherHeld) {
  Input::QueuePointerDown({10, 20}, 3);
  Input::QueuePointerMove({30, 40}, 3);
  harness.Step();
  EXPECT_TRUE(Input::PointerHeld(3));
  EXPECT_FALSE(Input::PointerHeld(0));
  EXPECT_EQ(Input::PointerPosition(3), (Vec2{30, 40}));
  ASSERT_EQ(Input::PointerEvents().size(), 2u);
  EXPECT_EQ(Input::PointerEvents()[1].phase, PointerPhase::Move);
  Input::QueuePointerUp({35, 45}, 3);
  harness.Step();
  EXPECT_FALSE(Input::PointerHeld(3));
  EXPECT_EQ(Input::PointerPosition(3), (Vec2{35, 45}));
  harness.Step();
  EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(UiInputTest, AQueuedQuitEndsTheRunAfterTheNextFrame) {
  Input::QueueQuit();
  EXPECT_FALSE(harness.Engine().HasQuit());
  harness.Step();
  EXPECT_TRUE(harness.Engine().HasQuit());
  EXPECT_THAT(seen, ElementsAre("1:"));
}

}  // namespace
}  // namespace engine
