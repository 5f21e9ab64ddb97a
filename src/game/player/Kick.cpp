#include "game/player/Kick.h"

#include "engine/core/core.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/collider.h"
#include "game/core/Roster.h"
#include "game/player/PlayerInput.h"
#include "game/zombies/Hitpoint.h"

namespace game {

void Kick::onStart() {
  SharedInstance = this;
  gameobject = FindWithTag(Tags::Player);
  foot_ = getComponent<eng::Collider>();
  // His own input, also when another soldier is about (a kept one switching off).
  for (eng::Object* o = object(); o && !input_; o = o->parent()) input_ = o->getComponent<PlayerInput>();
  update();
}

void Kick::onDestroy() {
  if (SharedInstance.get() == this) SharedInstance.reset();
}

void Kick::update() {
  // Otherwise a zombie at his boot would be knocked back on every physics step.
  const PlayerInput* in = input_.get();
  const bool live = in && in->kick > 0;
  if (eng::Collider* c = foot_.get())
    if (c->enabled() != live) c->setEnabled(live);
}

void Kick::push(const eng::Collision& c) {
  eng::Collider* foot = foot_.get();
  if (!foot || !foot->enabled() || !c.object) return;
  if (Hitpoint* limb = c.object->getComponent<Hitpoint>()) limb->KnocK_Back(hitforce);
}

}  // namespace game
