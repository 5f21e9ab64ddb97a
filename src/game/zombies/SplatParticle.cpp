/*
 * Turns particle landings into splats: each collision report fetches the contact points with the
 * object hit and stamps a foreground splat at each, while the cap allows.
 */
#include "game/zombies/SplatParticle.h"

#include "engine/core/core.h"
#include "game/zombies/Splat.h"

namespace game {

void SplatParticle::onCreate() {
  collisionEvents.clear();
  collisionEvents.reserve(64);
}

void SplatParticle::onParticleCollision(const eng::ParticleCollision& c) {
  eng::ParticleSystem* ps = splatParticles.get();
  if (!ps || !splatPrefab || !c.other) return;
  ps->getCollisionEvents(c.other, collisionEvents);
  for (const eng::ParticleCollision& e : collisionEvents) {
    // Checked per splat, since each one raises the count: with 148 live and 5 landings, 2 are
    // stamped.
    if (Splat::liveCount() >= kMaxLiveSplats) return;
    eng::Object* o = splatPrefab.instantiate(eng::Vec3(e.intersection.x, e.intersection.y, 0), eng::Quat(1, 0, 0, 0));
    if (!o) return;
    if (Splat* s = o->getComponent<Splat>()) s->Initialize(Splat::Foreground);
  }
}

}  // namespace game
