/*
 * Checks a particle burst from emission to death by stepping the headless harness and reading the
 * live particles directly. MakeBurst prepares an effect without playing it, so a test can still
 * change its fields before Play. Timing and motion are compared with values worked out by hand,
 * and a last test runs whole bursts in separate harnesses to compare their random seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

const Color kGold{1, 0.8f, 0.2f, 1};
// The alpha of 0.5 matters: it shows that particles fade from their colour's own alpha and not
// from 1.
const Color kMint{0.3f, 0.9f, 0.7f, 0.5f};

ParticleEffect* MakeBurst(Vec3 at) {
  Object* object = Object::Create("Sparkles");
  object->GetTransform()->SetPosition(at);
  auto* effect = object->AddComponent<ParticleEffect>();
  effect->count = 12;
  effect->lifetime = 0.5f;
  effect->startSpeedMin = 2;
  effect->startSpeedMax = 4;
  effect->colors = {kGold, kMint};
  return effect;
}

class ParticleEffectTest : public ::testing::Test {
 protected:
  ParticleEffectTest() { harness.Step(1); }  // start the clock: each further frame is one step

  headless::Harness harness;
};

TEST_F(ParticleEffectTest, BurstStartsAtTheObjectFliesOutAndDiesAfterItsLifetime) {
  const Vec3 origin{1, -2, 0};
  ParticleEffect* effect = MakeBurst(origin);
  EXPECT_FALSE(effect->IsAlive());
  effect->Play();
  // No frame has run since Play, so the whole burst has to exist as soon as the call returns.
  ASSERT_EQ(effect->Particles().size(), 12u);
  for (const Particle& p : effect->Particles()) {
    EXPECT_EQ(p.position, origin);
    EXPECT_EQ(p.size, effect->startSize);
    EXPECT_TRUE(p.color == kGold || p.color == kMint);
    EXPECT_EQ(p.alpha, p.color.a);
  }

  harness.Step(15);  // a quarter second: between 2 and 4 units per second
  for (const Particle& p : effect->Particles()) {
    const float distance = (p.position - origin).Length();
    EXPECT_GE(distance, 0.5f - 1e-4f);
    EXPECT_LE(distance, 1.0f + 1e-4f);
    EXPECT_NEAR(p.alpha, p.color.a * 0.5f, 1e-5f);  // fading out over the life
  }

  // This makes 29 of the 30 frames in the 0.5 s lifetime, so the particles are on their last
  // frame; the next step ends them.
  harness.Step(14);
  EXPECT_TRUE(effect->IsAlive());
  harness.Step(1);
  EXPECT_FALSE(effect->IsAlive());
  EXPECT_TRUE(effect->Particles().empty());
}

TEST_F(ParticleEffectTest, GravityPullsParticlesDown) {
  ParticleEffect* effect = MakeBurst({0, 0, 0});
  effect->count = 1;
  effect->spread = 0;  // straight up
  effect->startSpeedMin = effect->startSpeedMax = 3;
  effect->gravity = 10;
  effect->lifetime = 2;
  effect->Play();
  harness.Step(30);  // half a second: 3 * 0.5 - 10 * 0.5^2 / 2
  ASSERT_EQ(effect->Particles().size(), 1u);
  // 1.5 - 1.25 = 0.25, and after a full second 3 - 5 = -2. The tolerance is tight: plain Euler
  // steps of 1/60 s would already be off by about 0.04 here.
  EXPECT_NEAR(effect->Particles()[0].position.y, 0.25f, 1e-5f);
  EXPECT_NEAR(effect->Particles()[0].position.x, 0.0f, 1e-5f);
  harness.Step(30);
  EXPECT_NEAR(effect->Particles()[0].position.y, -2.0f, 1e-5f);
}

TEST_F(ParticleEffectTest, SwitchingOffClearsTheParticles) {
  ParticleEffect* effect = MakeBurst({0, 0, 0});
  effect->Play();
  harness.Step(3);
  effect->Owner()->SetActive(false);
  EXPECT_FALSE(effect->IsAlive());
  // Playing while the object is switched off emits nothing.
  effect->Play();
  EXPECT_FALSE(effect->IsAlive());
}

// Positions of one burst after a few frames, on a fresh run seeded `seed`.
std::vector<Vec3> RunBurst(uint32_t seed) {
  headless::HarnessOptions options;
  options.seed = seed;
  // Each run gets a harness of its own, so nothing carries over from the run before. It has to
  // exist before MakeBurst creates an object, and it ends with this function, which is why the
  // positions are copied out.
  headless::Harness harness(options);
  harness.Step(1);
  ParticleEffect* effect = MakeBurst({0, 0, 0});
  effect->Play();
  harness.Step(10);
  std::vector<Vec3> positions;
  for (const Particle& p : effect->Particles()) positions.push_back(p.position);
  return positions;
}

TEST(ParticleEffectSeedTest, SameSeedSameBurst) {
  const std::vector<Vec3> first = RunBurst(7);
  // Without this check two empty bursts would pass as equal.
  EXPECT_EQ(first.size(), 12u);
  EXPECT_EQ(RunBurst(7), first);
  EXPECT_NE(RunBurst(8), first);
}

}  // namespace
}  // namespace engine
