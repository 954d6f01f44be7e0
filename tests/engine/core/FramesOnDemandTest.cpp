/*
 * Runs a headless engine by hand and checks how long its loop would sleep between frames. Sleep()
 * is the due time of the next frame minus the engine's time, so zero or less means a frame is
 * wanted at once. The tests bring the engine to rest with FramesUntilIdle(), disturb it with a
 * tween, a key, a sequence or a wake request, and read Sleep() again.
 */
#include <gtest/gtest.h>

#include "backend/headless/Harness.h"
#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

class Host : public Behaviour {};

Sequence WaitThenMark(double seconds, bool* done) {
  co_await WaitForSeconds{seconds};
  *done = true;
}

Sequence EveryFrame(int* frames) {
  for (;;) {
    ++*frames;
    co_await WaitForFrame{};
  }
}

// How long the loop would sleep after the frame just run.
double Sleep(const Engine& engine) { return engine.NextFrameDue() - engine.Time(); }

class FramesOnDemandTest : public ::testing::Test {
 protected:
  // Runs frames until the loop would sleep, at most `limit`.
  int FramesUntilIdle(int limit = 1000) {
    int frames = 0;
    // The limit ends the loop when something keeps asking for frames, so that case shows up as a
    // wrong number instead of a hang.
    while (Sleep(harness.Engine()) <= 0 && frames < limit) {
      harness.Step();
      ++frames;
    }
    return frames;
  }

  headless::Harness harness;
};

TEST_F(FramesOnDemandTest, AnUntouchedScreenSleepsAsLongAsTheLoopAllows) {
  harness.Step();
  FramesUntilIdle();
  EXPECT_DOUBLE_EQ(Sleep(harness.Engine()), Engine::kLongestSleep);
}

TEST_F(FramesOnDemandTest, WhatMovesKeepsFramesComingAndSettlesAfterwards) {
  Object* box = Object::Create("Box");
  harness.Step();
  FramesUntilIdle();
  Tween::Move(box->GetTransform(), {1, 0, 0}, 0.5);
  EXPECT_LE(Sleep(harness.Engine()), 0) << "a new tween needs the next frame";
  const int frames = FramesUntilIdle();
  // The half second of movement at 60 frames a second, then the settling frames.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 30 + Engine::kSettlingFrames + 2);
  EXPECT_FLOAT_EQ(box->GetTransform()->Position().x, 1);
}

TEST_F(FramesOnDemandTest, InputQueuedBetweenFramesWakesTheLoop) {
  harness.Step();
  FramesUntilIdle();
  Input::QueueKeyDown("Escape");
  EXPECT_LE(Sleep(harness.Engine()), 0);
  harness.Step();
  // The step above took the key in and is not counted, so what remains is exactly the settling
  // frames.
  EXPECT_EQ(FramesUntilIdle(), Engine::kSettlingFrames);
}

TEST_F(FramesOnDemandTest, SequencesWakeTheLoopWhenTheyAreDue) {
  auto* host = Object::Create("Host")->AddComponent<Host>();
  bool done = false;
  // The handle has to be held: dropping it would stop the sequence before its deadline.
  const SequenceHandle waiting = host->StartSequence(WaitThenMark(0.5, &done));
  harness.Step();
  FramesUntilIdle();
  // The wait counts from time 0, so an engine that goes idle at 0.1 s has 0.4 s left to sleep.
  EXPECT_NEAR(Sleep(harness.Engine()), 0.5 - harness.Engine().Time(), 1e-6) << "sleeps to the deadline, not past it";

  int frames = 0;
  const SequenceHandle ticking = host->StartSequence(EveryFrame(&frames));
  EXPECT_LE(Sleep(harness.Engine()), 0) << "a sequence waiting for frames gets every frame";
}

TEST_F(FramesOnDemandTest, ABehaviourNamesWhenItIsNextDue) {
  harness.Step();
  FramesUntilIdle();
  harness.Engine().WakeIn(0.25);
  EXPECT_NEAR(Sleep(harness.Engine()), 0.25, 1e-9);
  harness.Engine().WakeIn(3);  // a later wish does not push the earlier one back
  EXPECT_NEAR(Sleep(harness.Engine()), 0.25, 1e-9);
  harness.Step();
  EXPECT_DOUBLE_EQ(Sleep(harness.Engine()), Engine::kLongestSleep) << "a wish lasts for the frame it was made in";
}

}  // namespace
}  // namespace engine
