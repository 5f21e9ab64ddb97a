/*
 * Works out how wind zones and velocity fields act on particles, and lists them in the render
 * world while enabled, where particle systems find them each step.
 */
#include "engine/render/particle_forces.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/render_world.h"

namespace eng {

Vec2 WindZone::accelerationAt(const Vec2& p, float time) const {
  float strength = windMain;
  // A magnitude of 0.5 swings the strength between 0.5 and 1.5 times windMain.
  if (windPulseMagnitude != 0 && windPulseFrequency != 0)
    strength *= 1.0f + windPulseMagnitude * std::sin(2.0f * kPi * windPulseFrequency * time);
  if (mode == Mode::Directional) {
    Vec2 dir(transform().right());
    float l = glm::length(dir);
    // Normalised after flattening, so a tilted object blows at full strength.
    return l > 1e-6f ? dir / l * strength : Vec2(0.0f);
  }
  Vec2 d = p - transform().position2();
  float dist = glm::length(d);
  if (radius <= 0 || dist >= radius || dist < 1e-6f) return Vec2(0.0f);
  // With radius 20 and strength 10, a particle 5 units out gets 10 * 0.75 = 7.5.
  return d / dist * strength * (1.0f - dist / radius);
}

void WindZone::onEnable() { RenderWorld::of(object()->engine()).windZones.add(this); }
void WindZone::onDisable() { RenderWorld::of(object()->engine()).windZones.remove(this); }

float VelocityEmitter::effectiveRadius() const {
  Vec3 s = transform().lossyScale();
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

void VelocityEmitter::onEnable() { RenderWorld::of(object()->engine()).velocityEmitters.add(this); }
void VelocityEmitter::onDisable() { RenderWorld::of(object()->engine()).velocityEmitters.remove(this); }

}  // namespace eng
