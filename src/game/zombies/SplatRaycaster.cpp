#include "game/zombies/SplatRaycaster.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/core/Roster.h"
#include "game/zombies/Splat.h"

namespace game {

void SplatRaycaster::update() {
  const int fingers = object()->engine().subsystem<eng::Input>().touchCount();
  // The first finger (or the mouse button) going down: a tap.
  if (fingers > 0 && fingersBefore_ == 0) CastRay();
  fingersBefore_ = fingers;
}

void SplatRaycaster::CastRay() {
  eng::Input& in = object()->engine().subsystem<eng::Input>();
  const std::vector<int> ids = in.fingerIds();
  if (ids.empty()) return;
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  StampAt(eng::Vec2(cam->screenToWorld(in.fingerPosition(ids.front()))));
}

bool SplatRaycaster::StampAt(eng::Vec2 world) {
  // A side view: the ray from the camera through the pointer meets what lies under that point.
  eng::Collider* hit = eng::Physics2D::overlapPoint(world);
  if (!hit || !splatPrefab) return false;
  eng::Object* o = splatPrefab.instantiate(eng::Vec3(world, 0), eng::Quat(1, 0, 0, 0));
  if (!o) return false;
  if (eng::Transform* holder = splatHolder.get()) o->setParent(holder->object(), true);
  if (eng::ParticleSystem* ps = splatParticles.get()) {
    ps->transform().setPosition(eng::Vec3(world, 0));
    ps->play();
  }
  if (Splat* s = o->getComponent<Splat>())
    s->Initialize(hit->object()->compareTag(Tags::BG) ? Splat::Background : Splat::Foreground);
  return true;
}

}  // namespace game
