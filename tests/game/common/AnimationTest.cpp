/*
 * Plays the game's stock clips and one hand-made looping clip on a popup object, and reads the
 * resulting alpha and scale back frame by frame. The fixture registers the clips, starts the
 * headless clock and builds the popup; the tests then add or play clips by name and step the
 * harness, one step being 1/60 s. A table gives the stock clips' lengths and end values, and the
 * single tests cover replacing, stopping, looping, switching off and destroying during play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClips.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/common/Clips.h"

namespace engine {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  // The order matters: the stock clips must be registered before a test asks for one by name, and
  // the first step is spent here so that later frame counts come out exact.
  AnimationTest() {
    game::clips::RegisterStock();  // the stock clips are the game's; these play them
    harness.Step(1);               // start the clock: each further frame is one step
    popup = Object::Create("Popup");
    image = popup->AddComponent<Image>();
    animation = popup->AddComponent<Animation>();
  }

  // Reads the image's own colour. Once the popup has a CanvasGroup the clip drives the group's
  // alpha instead and this value stays put.
  float Alpha() const { return image->color.a; }
  float ScaleX() const { return popup->GetTransform()->localScale.x; }

  // Declared first, so it is built before the constructor body creates objects and is destroyed
  // after the other members.
  headless::Harness harness;
  Object* popup = nullptr;
  Image* image = nullptr;
  Animation* animation = nullptr;
};

struct ClipCase {
  std::string name;
  // The clip's length in steps: 15 frames are 15 / 60 = 0.25 s.
  int frames;  // of 1/60 s
  float alphaStart, alphaEnd;
  std::optional<float> scaleStart, scaleEnd;  // none: the clip leaves scale alone
};

void PrintTo(const ClipCase& row, std::ostream* out) { *out << row.name; }

class StandardClipTest : public AnimationTest, public ::testing::WithParamInterface<ClipCase> {};

// Follows one clip through its life: first key on Play, the middle by direct sampling, then the
// last key on the exact frame the table names.
TEST_P(StandardClipTest, StartsMidwayAndEndsOnItsValues) {
  const ClipCase& row = GetParam();
  std::optional<AnimationClip> clip = AnimationClips::Standard(row.name);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, row.name);
  EXPECT_NEAR(clip->Length(), row.frames / 60.0, 1e-9);
  ASSERT_TRUE(animation->AddStandardClip(row.name));
  // Differs from the start and end scales in the table (0.6, 0.8, 1.0), so a clip that should
  // leave scale alone is caught if it writes one.
  const float untouched = 0.7f;
  popup->GetTransform()->localScale = {untouched, untouched, 1};
  // With no expected scale the value must still be the untouched 0.7; z has to stay 1 in both
  // cases.
  const auto expectScale = [&](std::optional<float> scale) {
    EXPECT_EQ(ScaleX(), scale.value_or(untouched));
    EXPECT_EQ(popup->GetTransform()->localScale.y, scale.value_or(untouched));
    EXPECT_EQ(popup->GetTransform()->localScale.z, 1.0f);
  };

  // Playing shows the first key at once, before any frame.
  ASSERT_TRUE(animation->Play(row.name));
  EXPECT_EQ(Alpha(), row.alphaStart);
  expectScale(row.scaleStart);

  // Half-way the alpha is half-way; the scale is between its ends.
  clip->Sample(popup, clip->Length() / 2);
  // This sample is taken from the local clip and does not advance the playing one, so the frames
  // below still count from zero.
  EXPECT_NEAR(Alpha(), 0.5f, 1e-6f);
  if (row.scaleStart) {
    EXPECT_GT(ScaleX(), std::min(*row.scaleStart, *row.scaleEnd));
    // The extra 0.06 leaves room for a clip that overshoots its end, as FadeIn does on its way to
    // 1.0.
    EXPECT_LT(ScaleX(), std::max(*row.scaleStart, *row.scaleEnd) + 0.06f);
  }

  // One frame short of the end the clip must still be playing; for FadeIn that is frame 14 of 15.
  harness.Step(row.frames - 1);
  EXPECT_TRUE(animation->IsPlaying(row.name));
  harness.Step(1);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(Alpha(), row.alphaEnd);
  expectScale(row.scaleEnd);
}

INSTANTIATE_TEST_SUITE_P(Clips, StandardClipTest,
                         ::testing::Values(ClipCase{"FadeIn", 15, 0, 1, 0.6f, 1.0f},
                                           ClipCase{"FadeOut", 12, 1, 0, 1.0f, 0.6f},
                                           ClipCase{"FieldFadeIn", 12, 0, 1, 0.8f, 1.0f},
                                           ClipCase{"FieldFadeOut", 12, 1, 0, std::nullopt, std::nullopt}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

// The peak is tracked over all 15 frames because the overshoot falls between keys that the table
// test checks. It must lie above 1.02 and no higher than 1.05, and the last frame must land on
// exactly 1.
TEST_F(AnimationTest, FadeInOvershootsSlightlyBeforeSettling) {
  animation->AddStandardClip("FadeIn");
  animation->Play("FadeIn");
  float widest = 0;
  for (int frame = 0; frame < 15; ++frame) {
    harness.Step(1);
    widest = std::max(widest, ScaleX());
  }
  EXPECT_GT(widest, 1.02f);
  EXPECT_LE(widest, 1.05f);
  EXPECT_EQ(ScaleX(), 1.0f);
}

TEST_F(AnimationTest, AlphaDrivesTheCanvasGroupWhenThereIsOne) {
  // Added before Play, so the group is there when the clip writes its first key.
  auto* group = popup->AddComponent<CanvasGroup>();
  animation->AddStandardClip("FadeOut");
  animation->Play("FadeOut");
  EXPECT_EQ(group->alpha, 1.0f);
  harness.Step(12);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(Alpha(), 1.0f);  // the image keeps its own colour
}

TEST_F(AnimationTest, UnknownClipNamesAreRefused) {
  EXPECT_FALSE(AnimationClips::Standard("Spin"));
  EXPECT_FALSE(animation->AddStandardClip("Spin"));
  EXPECT_FALSE(animation->Play("Spin"));
  EXPECT_FALSE(animation->IsPlaying());
  ASSERT_FALSE(harness.Log().Lines().empty());
  EXPECT_EQ(harness.Log().Lines().back().level, LogLevel::Warning);
  EXPECT_EQ(harness.Log().Lines().back().text, "Animation on 'Popup' has no clip named 'Spin'");
}

TEST_F(AnimationTest, StockClipsNeedNotBeAddedFirst) {
  // The component doesn't hold the clip yet; Play by name fetches it from the stock and keeps it,
  // without a warning in the log.
  EXPECT_EQ(animation->GetClip("FieldFadeOut"), nullptr);
  EXPECT_TRUE(animation->Play("FieldFadeOut"));
  ASSERT_NE(animation->GetClip("FieldFadeOut"), nullptr);
  harness.Step(12);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_TRUE(harness.Log().Lines().empty());
}

TEST_F(AnimationTest, PlayingAnotherClipReplacesTheOneUnderWay) {
  animation->AddStandardClip("FadeIn");
  animation->AddStandardClip("FadeOut");
  animation->Play("FadeIn");
  harness.Step(5);
  animation->Play("FadeOut");
  EXPECT_TRUE(animation->IsPlaying("FadeOut"));
  EXPECT_FALSE(animation->IsPlaying("FadeIn"));
  // FadeOut's first key applies at once, so the part-way alpha and scale left by 5 frames of
  // FadeIn are gone before another frame runs.
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(ScaleX(), 1.0f);
  harness.Step(12);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(ScaleX(), 0.6f);
}

TEST_F(AnimationTest, StopLeavesTheValuesWhereTheyAre) {
  animation->AddStandardClip("FadeIn");
  animation->Play("FadeIn");
  harness.Step(6);
  const float alpha = Alpha();
  animation->Stop();
  // Longer than the 9 frames FadeIn had left, so a clip still running would have reached alpha 1.
  harness.Step(20);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(Alpha(), alpha);
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LT(alpha, 1.0f);
}

TEST_F(AnimationTest, DefaultClipPlaysOnEnableAndSwitchingOffStopsIt) {
  // Switched off before the default clip is named, so that the SetActive(true) below is the
  // enabling that starts it.
  popup->SetActive(false);
  animation->clip = "FadeIn";
  animation->AddStandardClip("FadeIn");
  EXPECT_FALSE(animation->Play());  // switched off
  popup->SetActive(true);
  EXPECT_TRUE(animation->IsPlaying("FadeIn"));
  EXPECT_EQ(Alpha(), 0.0f);
  harness.Step(4);
  const float alpha = Alpha();
  popup->SetActive(false);
  EXPECT_FALSE(animation->IsPlaying());
  harness.Step(20);
  EXPECT_EQ(Alpha(), alpha);

  animation->playAutomatically = false;
  popup->SetActive(true);
  EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, LoopingClipPlaysUntilStopped) {
  AnimationClip blink;
  blink.name = "Blink";
  blink.loop = true;
  // One cycle lasts 0.5 s, or 30 frames, with alpha 0 in the middle at frame 15.
  blink.alpha = {{0, 1}, {0.25, 0}, {0.5, 1}};
  animation->AddClip(blink);
  animation->Play("Blink");
  harness.Step(15);
  EXPECT_NEAR(Alpha(), 0.0f, 1e-5f);
  // 15 + 585 = 600 frames, which is 20 whole cycles; 15 more reach the next low point. The checks
  // allow a small error because time adds up over many frames.
  harness.Step(585);  // twenty cycles on
  EXPECT_TRUE(animation->IsPlaying("Blink"));
  harness.Step(15);
  EXPECT_NEAR(Alpha(), 0.0f, 1e-5f);
  animation->Stop();
  EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, DestroyedWhilePlayingIsDroppedQuietly) {
  animation->AddStandardClip("FadeIn");
  animation->Play("FadeIn");
  harness.Step(2);
  Object::Destroy(popup);
  // Runs past the clip's end with its target gone. The popup is then looked up by name, since the
  // pointer must not be used after Destroy.
  harness.Step(30);
  EXPECT_EQ(harness.Find("Popup"), nullptr);
}

}  // namespace
}  // namespace engine
