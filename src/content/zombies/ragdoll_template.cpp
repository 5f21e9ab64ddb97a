// The ragdoll zombie templates: an animated skeleton that the animator moves, and a physics
// skeleton of the same layout whose limbs turn towards their bones.
#include <cmath>
#include <map>

#include "content/zombies/rig.h"
#include "content/zombies/templates_internal.h"
#include "content/zombies/zombie_content.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/zombies/Armor_Hitpoint.h"
#include "game/zombies/CopyAnim.h"
#include "game/zombies/Fixture_Check.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/NoSelfCol.h"

namespace content::zombies {

namespace {

// What each kind of limb does when hit: head and torso shots kill, limbs come off, legs limp, and
// the forearms and torso reach the soldier.
//
// Masses are in the hundreds: a hit makes a killable limb weigh 1000 and a corpse can be lightened
// to 600, so the body must be built on that scale for a hit head or chest to make it stagger rather
// than crush its legs.
struct LimbRole {
  float mass = 1;
  bool killable = false, dismemberable = false, limpable = false, hitscan = false, damagePlayer = false;
  float friction = 0.6f;
};

constexpr float kMassUnit = 100;

LimbRole roleOf(const std::string& part) {
  LimbRole r;
  // The trunk slides on the street and the hands grip it, so a body that has lost its legs can
  // drag itself along on its arms.
  if (part == "pelvis") {
    r.mass = 6;
    r.friction = 0.15f;
  } else if (part == "torso") {
    r.mass = 9;
    r.killable = true;
    r.hitscan = true;
    r.friction = 0.15f;
  } else if (part == "head") {
    r.mass = 3;
    r.killable = true;
    r.dismemberable = true;
    r.friction = 0.15f;
  } else if (part.rfind("upper_arm", 0) == 0) {
    r.mass = 1.6f;
    r.dismemberable = true;
  } else if (part.rfind("lower_arm", 0) == 0) {
    r.mass = 1.1f;
    r.dismemberable = true;
    r.hitscan = true;
    r.damagePlayer = true;
    r.friction = 1.2f;
  } else if (part.rfind("upper_leg", 0) == 0) {
    r.mass = 3.6f;
    r.dismemberable = true;
    r.limpable = true;
  } else if (part.rfind("lower_leg", 0) == 0) {
    r.mass = 2.7f;
    r.dismemberable = true;
    r.limpable = true;
    r.friction = 1.2f;  // the feet grip the ground so the stride pushes the body along
  }
  return r;
}

eng::Collider* addCollider(eng::Object* o, const RigCollider& c) {
  switch (c.type) {
    case RigCollider::Type::Circle: {
      auto* col = o->addComponent<eng::CircleCollider2D>(c.radius);
      col->setOffset(c.center);
      return col;
    }
    case RigCollider::Type::Capsule: {
      eng::Vec2 d = c.b - c.a;
      const bool vertical = std::fabs(d.y) >= std::fabs(d.x);
      const float len = vertical ? std::fabs(d.y) : std::fabs(d.x);
      eng::Vec2 size = vertical ? eng::Vec2(2 * c.radius, len + 2 * c.radius) : eng::Vec2(len + 2 * c.radius, 2 * c.radius);
      auto* col = o->addComponent<eng::CapsuleCollider2D>(
          size, vertical ? eng::CapsuleCollider2D::Direction::Vertical : eng::CapsuleCollider2D::Direction::Horizontal);
      col->setOffset((c.a + c.b) * 0.5f);
      return col;
    }
    case RigCollider::Type::Box:
    default: {
      auto* col = o->addComponent<eng::BoxCollider2D>(c.half * 2.0f);
      col->setOffset(c.center);
      return col;
    }
  }
}

// A burst of dark blood from a fresh wound.
eng::ParticleSystem* addBloodSpray(eng::Object* o, int order) {
  auto* ps = o->addComponent<eng::ParticleSystem>();
  ps->main.duration = 0.5f;
  ps->main.looping = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = eng::MinMax(0.5f, 0.9f);
  ps->main.startSpeed = eng::MinMax(1.2f, 3.2f);
  ps->main.startSize = eng::MinMax(0.05f, 0.11f);
  ps->main.startColor = eng::Color::hex(0x6e0f12);
  ps->main.startColorMax = eng::Color::hex(0xa3161c);
  ps->main.randomColor = true;
  ps->main.gravityModifier = 1;
  ps->main.simulationSpace = eng::SimulationSpace::World;
  ps->main.maxParticles = 40;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {eng::ParticleBurst{0, eng::MinMax(18, 26), 1, 0.01f, 1}};
  ps->shape.shapeType = eng::ParticleShape::Circle;
  ps->shape.radius = 0.04f;
  // Drops land on the street and stay a moment instead of sinking through it.
  ps->collision.enabled = true;
  ps->collision.collidesWith = game::Layers::Mask(game::Layers::Default, game::Layers::Ground);
  ps->collision.bounce = 0.05f;
  ps->collision.dampen = 0.9f;
  ps->collision.lifetimeLoss = 0.3f;
  ps->renderer.sprite = "fx/blood_drop";
  ps->renderer.sortingOrder = order + 1;
  return ps;
}

void addPlate(eng::Object* limbObj, const RigPart& plate, eng::Object* zombieMain, bool fallsOff, float integrity) {
  eng::Object* o = eng::Object::create(plate.name, limbObj);
  o->transform().setLocalPosition(plate.joint);
  o->setTag("Armor");
  o->setLayer(kArmorLayer);
  auto* sr = o->addComponent<eng::SpriteRenderer>();
  sr->sprite = plate.sprite;
  sr->sortingOrder = plate.order;
  auto* rb = o->addComponent<eng::Rigidbody2D>(eng::BodyType::Kinematic);
  rb->setMass(2);
  eng::Collider* col = plate.collider ? addCollider(o, *plate.collider) : o->addComponent<eng::BoxCollider2D>(eng::Vec2(0.3f, 0.2f));
  // A kinematic plate rides on its limb; breaking makes it a loose body that falls (no hinge: a joint
  // to a kinematic body would pin the limb to it).
  auto* armor = o->addComponent<game::Armor_Hitpoint>();
  armor->Zombie_Main = zombieMain;
  armor->Object_to_Destroy = o;
  armor->Object_Sprite = sr;
  armor->Object_Collider = col;
  armor->Armor_Initial_Integrity = integrity;
  armor->Armor_integrity = integrity;
  armor->Object_ = fallsOff;
  o->addComponent<game::Fixture_Check>();
}

}  // namespace

eng::Object* buildRagdoll(const RagdollVariant& v) {
  const Rig& rig = loadRig(v.rig);
  eng::Object* root = eng::Object::create(v.templateName);
  eng::Object* body = eng::Object::create("Body", root);
  body->transform().setLocalPosition(eng::Vec2(0, -spawnHeight()));  // feet on the ground below the origin
  auto* nsc = body->addComponent<game::NoSelfCol>();
  nsc->Health = v.health;
  nsc->resurrect_Times = v.resurrections;
  nsc->default_Speed = v.defaultSpeed;
  // Built facing right: the first frame turns it if the soldier stands on its left.
  nsc->facingRight = true;
  nsc->Toggled_Right = true;
  nsc->Toggled_Left = false;

  auto* audio = body->addComponent<eng::AudioSource>();
  audio->volume = 0.8f;
  nsc->FleshHitSFX_Source = audio;
  for (const char* name : {"flesh_hit_1", "flesh_hit_2", "flesh_hit_3"})
    if (eng::ClipPtr c = eng::AudioClips::get(name)) nsc->HitSFX.push_back(c);

  // The animated skeleton: bones only, never drawn or hit.
  eng::Object* animRoot = eng::Object::create("Animation", body);
  animRoot->transform().setLocalPosition(eng::Vec2(0, rig.groundOffset));
  auto* animator = animRoot->addComponent<eng::Animator>();
  animator->setController(v.controller);
  nsc->Anim = animator;
  nsc->Animation = &animRoot->transform();

  std::map<std::string, eng::Object*> bones, limbs;
  for (const RigPart& p : rig.parts) {
    if (p.armor) continue;
    eng::Object* parent = p.parent.empty() ? animRoot : bones[p.parent];
    if (!parent) continue;
    eng::Object* bone = eng::Object::create(p.name, parent);
    bone->transform().setLocalPosition(p.parent.empty() ? eng::Vec2(0) : p.joint);
    bones[p.name] = bone;
  }

  // The physics skeleton: what the player sees, shoots and dismembers.
  for (const RigPart& p : rig.parts) {
    if (p.armor) continue;
    eng::Object* parent = p.parent.empty() ? body : limbs[p.parent];
    if (!parent) continue;
    eng::Object* limb = eng::Object::create(p.name, parent);
    limb->transform().setLocalPosition(p.parent.empty() ? eng::Vec2(0, rig.groundOffset) : p.joint);
    limb->setTag("Enemy");
    limb->setLayer(kZombieLayer);
    limbs[p.name] = limb;
    if (p.parent.empty()) nsc->Physics_Parent = &limb->transform();

    const LimbRole role = roleOf(p.name);
    auto* sr = limb->addComponent<eng::SpriteRenderer>();
    sr->sprite = p.sprite;
    sr->sortingOrder = p.order;
    nsc->SR.emplace_back(sr);

    auto* rb = limb->addComponent<eng::Rigidbody2D>();
    rb->setMass(role.mass * kMassUnit * v.massScale);
    rb->setAngularDamping(0.5f);
    eng::Collider* col = p.collider ? addCollider(limb, *p.collider) : limb->addComponent<eng::BoxCollider2D>(eng::Vec2(0.1f, 0.3f));
    col->setFriction(role.friction);

    if (!p.parent.empty()) {
      auto* hinge = limb->addComponent<eng::HingeJoint2D>();
      hinge->setConnectedBody(parent->getComponent<eng::Rigidbody2D>());
      if (p.hasLimits) {
        hinge->setUseLimits(true);
        hinge->setLimits(p.lower, p.upper);
      }
    }

    auto* ca = limb->addComponent<game::CopyAnim>();
    ca->NSC = nsc;
    ca->target = &bones[p.name]->transform();

    auto* hp = limb->addComponent<game::Hitpoint>();
    hp->NSC = nsc;
    hp->Sprite_Renderer = sr;
    hp->Killable = role.killable;
    hp->dismemberable = role.dismemberable;
    hp->limpable = role.limpable;
    hp->hitscan = role.hitscan;
    hp->Damage_Player = role.damagePlayer;
    hp->hitDamage = v.hitDamage;
    addLimbBlood(limb);

    // Wounds: the stump stays on the parent at the joint, the torn end goes with the limb.
    auto w = rig.wounds.find(p.name);
    if (p.parent.empty() || w == rig.wounds.end()) continue;
    eng::Object* stump = eng::Object::create("Stump_" + p.name, parent);
    stump->transform().setLocalPosition(p.joint);
    auto* ssr = stump->addComponent<eng::SpriteRenderer>();
    ssr->sprite = w->second.stump;
    ssr->sortingOrder = p.order + 2;
    stump->setActive(false);
    hp->UpperRenderer = stump;
    hp->PS_upper = addBloodSpray(stump, p.order + 2);

    eng::Object* end = eng::Object::create("End_" + p.name, limb);
    auto* esr = end->addComponent<eng::SpriteRenderer>();
    esr->sprite = w->second.end;
    esr->sortingOrder = p.order + 1;
    end->setActive(false);
    hp->LowerRenderer = end;
    hp->PS_lower = addBloodSpray(end, p.order + 1);
  }

  if (v.armoured) {
    for (const RigPart& p : rig.parts) {
      if (!p.armor) continue;
      eng::Object* on = limbs[p.parent];
      if (!on) continue;
      const bool helmet = p.parent == "head";
      // The helmet is knocked off whole; the chest plate shatters.
      addPlate(on, p, limbs["torso"], helmet, helmet ? 60.0f : 120.0f);
    }
  }
  nsc->real = &body->transform();
  return root;
}

}  // namespace content::zombies
