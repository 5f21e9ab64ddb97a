// Blood that stains the street: the shared blood system every limb bleeds through, and the splat
// it stamps where a drop lands.
#include "content/zombies/templates_internal.h"
#include "content/zombies/zombie_content.h"
#include "engine/core/core.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/Roster.h"
#include "game/zombies/Assign_Particle_perSprite.h"
#include "game/zombies/PixelParticles.h"
#include "game/zombies/Splat.h"
#include "game/zombies/SplatParticle.h"

namespace content::zombies {

eng::Object* buildSplat() {
  eng::Object* o = eng::Object::create(kSplat);
  // A stain a hand across on the road, smaller than the drawn splat at full size.
  o->transform().setLocalScale(eng::Vec3(0.55f));
  auto* sr = o->addComponent<eng::SpriteRenderer>();
  sr->sprite = "fx/blood_splat_0";
  sr->sortingOrder = game::Splat::kForegroundOrder;
  auto* s = o->addComponent<game::Splat>();
  s->sprites = {"fx/blood_splat_0", "fx/blood_splat_1", "fx/blood_splat_2"};
  s->backgroundTint = eng::Color(0.42f, 0.22f, 0.22f, 0.8f);
  return o;
}

void registerSplatTemplate() {
  if (!eng::Templates::has(kSplat)) eng::Templates::add(kSplat, buildSplat);
}

void addLimbBlood(eng::Object* limb) {
  limb->addComponent<game::PixelParticles>();
  limb->addComponent<game::Assign_Particle_perSprite>();
}

eng::Object* buildBloodSystem() {
  eng::Object* o = eng::Object::create("Blood");
  o->setTag(game::Tags::SplatParticle);
  auto* ps = o->addComponent<eng::ParticleSystem>();
  ps->main.looping = false;
  ps->main.playOnAwake = false;
  ps->main.simulationSpace = eng::SimulationSpace::World;
  ps->main.startLifetime = eng::MinMax(1.2f, 1.8f);
  ps->main.startSpeed = eng::MinMax(1.0f, 3.4f);
  ps->main.startSize = eng::MinMax(0.04f, 0.1f);
  ps->main.startColor = eng::Color::hex(0x6e0f12);
  ps->main.startColorMax = eng::Color::hex(0xa3161c);
  ps->main.randomColor = true;
  ps->main.gravityModifier = 1;
  // A crowd under fire: a few hundred drops in the air at most; more emission is dropped.
  ps->main.maxParticles = 400;
  ps->emission.rateOverTime = 0;
  // Thrown up and out from the wound, falling back onto the road around the body.
  ps->shape.shapeType = eng::ParticleShape::Circle;
  ps->shape.radius = 0.05f;
  ps->shape.arc = 180;
  // Only what a stain can lie on: the street and plain scenery. A splat is unparented, so one on a
  // limb or a swinging sign would hang in the air when the body or the sign moved on.
  ps->collision.enabled = true;
  ps->collision.collidesWith =
      game::Layers::Mask(game::Layers::Default, game::Layers::Ground, game::Layers::Background);
  ps->collision.lifetimeLoss = 1;  // a drop ends where it lands: one drop, one stain
  ps->collision.bounce = 0;
  ps->collision.sendCollisionMessages = true;
  ps->renderer.sprite = "fx/blood_drop";
  ps->renderer.sortingOrder = 45;
  auto* sp = o->addComponent<game::SplatParticle>();
  sp->splatParticles = ps;
  sp->splatPrefab = kSplat;
  return o;
}

}  // namespace content::zombies
