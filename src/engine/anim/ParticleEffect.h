// A burst of particles: Play() throws `count` of them out from the object's
// world position, each in a random direction within the spread, at a random
// speed in the start speed range, with a colour picked from `colors`. They
// fly in world space (gravity pulls them down), fade and shrink as set, and
// die after `lifetime`. The painter draws Particles() each frame. Random
// choices come from the engine's Random, so a seeded run repeats exactly.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
  Vec3 position;    // world units
  float size = 0;   // world units across
  Color color;      // as picked at birth
  float alpha = 1;  // opacity now, the colour's alpha included
  // Where and how it was thrown.
  Vec3 origin;
  Vec3 velocity;
  double bornAt = 0;
};

class ParticleEffect : public Behaviour {
 public:
  int count = 20;
  float lifetime = 1;       // seconds
  float startSpeedMin = 1;  // world units per second
  float startSpeedMax = 3;
  float gravity = 0;       // world units per second squared, downwards
  float startSize = 0.2f;  // world units
  float endSizeScale = 1;  // size at the end of a life, relative to the start
  float direction = 90;    // degrees, counter-clockwise from +x: 90 throws upwards
  float spread = 360;      // degrees around the direction
  bool fadeOut = true;     // alpha falls to 0 over a life
  bool playOnEnable = false;
  std::vector<Color> colors{Color{}};

  // Adds a burst to whatever is still flying. Does nothing while switched off.
  void Play();
  // Removes every particle.
  void Clear() { particles_.clear(); }
  bool IsAlive() const { return !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }

 protected:
  void OnEnable() override;
  void OnDisable() override { Clear(); }

 private:
  friend class AnimationSystem;
  bool Advance(double now);

  std::vector<Particle> particles_;
};

}  // namespace engine
