#pragma once
// Things that push particles of systems whose external forces are on.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

template <class T>
class SlotList;

// Wind: a spherical zone pushes particles away from its centre, strongest at the centre and
// nothing at its radius; a directional zone pushes everywhere along the object's right axis
// (flattened to the screen). Acceleration in world units per second squared.
class WindZone : public Component {
 public:
  enum class Mode { Spherical, Directional };

  Mode mode = Mode::Spherical;
  float radius = 20;
  float windMain = 0;         // main strength
  float windTurbulence = 0;   // random gusts, per particle
  float windPulseMagnitude = 0;
  float windPulseFrequency = 0;

  // The acceleration this zone gives a particle at a world point (turbulence excluded).
  Vec2 accelerationAt(const Vec2& p, float time) const;

  void onEnable() override;
  void onDisable() override;

 private:
  template <class T>
  friend class SlotList;
  int renderSlot_ = -1;
};

// A velocity field: particles within radius (times the object's largest world scale, so scaling
// the object grows the field) are pulled towards customVelocity at `strength` per second, fully at
// the centre and fading to nothing at the edge.
class VelocityEmitter : public Component {
 public:
  Vec2 customVelocity{0, 0};
  float radius = 1;
  float strength = 8;

  float effectiveRadius() const;

  void onEnable() override;
  void onDisable() override;

 private:
  template <class T>
  friend class SlotList;
  int renderSlot_ = -1;
};

}  // namespace eng
