/*
 * Throws bursts of particles and works out their flight from age alone. Play stores each
 * particle's birth data, then hands the effect to the AnimationSystem, which as a friend can call
 * Advance. Advance drops the dead and recomputes position, size and opacity for the rest,
 * returning false once nothing is left flying.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Absorbs the rounding of fixed-step frame times (see TweenManager).
constexpr double kEpsilon = 1e-6;

}  // namespace

void ParticleEffect::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEffect::Play() {
  AnimationSystem* system = AnimationSystem::Current();
  if (!system || !IsActiveAndEnabled() || count <= 0) return;
  const double now = system->Time();
  const Vec3 origin = GetTransform()->Position();
  constexpr float degrees = std::numbers::pi_v<float> / 180;
  for (int i = 0; i < count; ++i) {
    Particle p;
    const float angle = (direction + Random::Range(-spread / 2, spread / 2)) * degrees;
    const float speed = Random::Range(startSpeedMin, startSpeedMax);
    p.color = colors.empty() ? Color{} : colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    p.origin = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    p.bornAt = now;
    particles_.push_back(p);
  }
  // The loop above leaves position, size and alpha at their defaults; this sets them for age 0, so
  // the burst can be drawn straight away.
  Advance(now);
  system->Add(this);
}

bool ParticleEffect::Advance(double now) {
  if (!IsActiveAndEnabled()) {
    Clear();
    return false;
  }
  std::erase_if(particles_, [&](const Particle& p) { return now - p.bornAt >= lifetime - kEpsilon; });
  for (Particle& p : particles_) {
    // Closed form rather than stepping: the same at any frame rate, and no drift.
    const float age = static_cast<float>(now - p.bornAt);
    const float life = lifetime > 0 ? age / lifetime : 1;
    // With gravity 2, a particle thrown straight up at 3 is 3 - 0.5 * 2 = 2 units above its origin
    // after one second.
    p.position = p.origin + p.velocity * age + Vec3{0, -0.5f * gravity * age * age, 0};
    p.size = startSize * std::lerp(1.0f, endSizeScale, life);
    p.alpha = p.color.a * (fadeOut ? 1 - life : 1);
  }
  return !particles_.empty();
}

}  // namespace engine
