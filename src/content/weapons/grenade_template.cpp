// The frag grenade the soldier throws ("Frag_Grenade") and its pool. The grenade is a small body
// with its pin and safety lever (they fly off as bodies of their own at the throw) and its blast:
// shrapnel that deals the damage where it lands, and a fireball, smoke and sparks to see it by.
#include "content/weapons/weapon_content.h"
#include "content/weapons/weapon_templates_internal.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/Roster.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/Grenade_Handler.h"
#include "game/weapons/Object_Pooler_FragGrenades.h"

namespace content::weapons {

using eng::Color;
using eng::MinMax;
using eng::Object;
using eng::ParticleSystem;
using eng::Vec2;
using eng::Vec3;

namespace {

// In front of the street props, behind the hit effects.
constexpr int kGrenadeOrder = 95;
constexpr int kBlastOrder = 130;

// A loose part of the grenade: still and kinematic in the pool, thrown with it.
Object* part(const char* name, Object* parent, const char* sprite, Vec2 at, float mass, Vec2 size) {
  Object* o = Object::create(name, parent);
  o->setLayer(game::Layers::Effects);
  o->transform().setLocalPosition(Vec3(at, 0));
  auto* sr = o->addComponent<eng::SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingOrder = kGrenadeOrder + 1;
  auto* body = o->addComponent<eng::Rigidbody2D>(eng::BodyType::Kinematic);
  body->setMass(mass);
  body->setAngularDamping(0.8f);
  body->setContinuous(true);
  // Flat pieces: they tumble and lie still instead of rolling away on their spin.
  auto* col = o->addComponent<eng::BoxCollider2D>(size);
  col->setBounciness(0.3f);
  col->setFriction(0.8f);
  return o;
}

ParticleSystem* blastSystem(Object* o, int lo, int hi, int max) {
  auto* ps = o->addComponent<ParticleSystem>();
  ps->main.duration = 0.2f;
  ps->main.looping = false;
  ps->main.playOnAwake = false;
  ps->main.simulationSpace = eng::SimulationSpace::World;
  ps->main.maxParticles = max;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {eng::ParticleBurst{0, MinMax(static_cast<float>(lo), static_cast<float>(hi)), 1, 0.01f, 1}};
  ps->shape.shapeType = eng::ParticleShape::Circle;
  ps->shape.radius = 0.08f;
  ps->externalForces.enabled = false;
  return ps;
}

// The shrapnel: fast fragments all round that die where they strike. Their reach thins out with
// distance (the lifetimes spread from about 2 to 5 m of flight), so a body within 2 m takes many
// strikes and goes down, and one at 5 m takes a stray one or two and is mostly pushed.
ParticleSystem* shrapnel(Object* o) {
  auto* ps = blastSystem(o, kGrenadeShrapnel, kGrenadeShrapnel, kGrenadeShrapnel);
  ps->main.startLifetime = MinMax(0.12f, 0.34f);
  ps->main.startSpeed = MinMax(14, 17);
  ps->main.startSize = MinMax(0.04f, 0.07f);
  ps->main.startColor = Color::hex(0xffd68a);
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 1), Color(1.0f, 0.5f, 0.15f, 0.2f));
  ps->renderer.sprite = "fx/spark";
  ps->renderer.blend = eng::ParticleBlend::Additive;
  ps->renderer.lit = false;
  ps->renderer.sortingOrder = kBlastOrder + 2;
  ps->collision.enabled = true;
  ps->collision.collidesWith = game::Layers::Mask(game::Layers::Enemy, game::Layers::Props, game::Layers::Ground);
  ps->collision.lifetimeLoss = 1;
  ps->collision.bounce = 0;
  ps->collision.sendCollisionMessages = true;
  return ps;
}

// What the blast looks like: a fireball, a cloud of smoke that rises, and sparks.
ParticleSystem* fireball(Object* explosion) {
  Object* o = Object::create("Blast", explosion);
  auto* fire = blastSystem(o, 3, 4, 6);
  fire->main.startLifetime = MinMax(0.28f, 0.42f);
  fire->main.startSpeed = MinMax(0.2f, 0.8f);
  fire->main.startSize = MinMax(1.1f, 1.7f);
  fire->main.startRotation = MinMax(0, 360);
  fire->main.startColor = Color::hex(0xfff3b0);
  fire->sizeOverLifetime.enabled = true;
  fire->sizeOverLifetime.size = eng::Curve(0.5f, 1.3f);
  fire->colorOverLifetime.enabled = true;
  fire->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 1), Color(1.0f, 0.4f, 0.1f, 0));
  fire->renderer.sprite = "fx/explosion";
  fire->renderer.blend = eng::ParticleBlend::Additive;
  fire->renderer.lit = false;
  fire->renderer.sortingOrder = kBlastOrder + 1;

  Object* smokeAt = Object::create("Smoke", o);
  auto* smoke = blastSystem(smokeAt, 8, 11, 14);
  smoke->main.startLifetime = MinMax(1.2f, 2.2f);
  smoke->main.startSpeed = MinMax(0.4f, 1.4f);
  smoke->main.startSize = MinMax(0.7f, 1.2f);
  smoke->main.startRotation = MinMax(0, 360);
  smoke->main.startColor = Color(0.32f, 0.31f, 0.3f, 0.7f);
  smoke->main.gravityModifier = -0.05f;
  smoke->main.drag = 1.5f;
  smoke->sizeOverLifetime.enabled = true;
  smoke->sizeOverLifetime.size = eng::Curve(0.6f, 2.0f);
  smoke->colorOverLifetime.enabled = true;
  smoke->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  smoke->renderer.sprite = "fx/smoke";
  smoke->renderer.sortingOrder = kBlastOrder;

  Object* sparkAt = Object::create("Sparks", o);
  auto* sparks = blastSystem(sparkAt, 18, 26, 32);
  sparks->main.startLifetime = MinMax(0.3f, 0.8f);
  sparks->main.startSpeed = MinMax(3, 8);
  sparks->main.startSize = MinMax(0.03f, 0.06f);
  sparks->main.startColor = Color::hex(0xff9a2e);
  sparks->main.gravityModifier = 0.6f;
  sparks->renderer.sprite = "fx/spark";
  sparks->renderer.blend = eng::ParticleBlend::Additive;
  sparks->renderer.lit = false;
  sparks->renderer.sortingOrder = kBlastOrder + 2;
  return fire;
}

Object* buildFragGrenade() {
  eng::BuildScope batch;
  Object* root = Object::create(kFragGrenade);
  root->setLayer(game::Layers::Effects);
  auto* sr = root->addComponent<eng::SpriteRenderer>();
  sr->sprite = "fx/grenade";
  sr->sortingOrder = kGrenadeOrder;
  auto* body = root->addComponent<eng::Rigidbody2D>(eng::BodyType::Kinematic);
  // 800 N for one 0.02 s step sends it off at 7.3 m/s: it lands about six metres ahead.
  body->setMass(2.2f);
  body->setAngularDamping(0.6f);
  body->setContinuous(true);
  // Egg-shaped: it bounces and tumbles to a stop rather than rolling back on its spin.
  auto* col = root->addComponent<eng::CapsuleCollider2D>(Vec2(0.17f, 0.23f), eng::CapsuleCollider2D::Direction::Vertical);
  col->setBounciness(0.3f);
  col->setFriction(0.8f);
  auto* sound = root->addComponent<eng::AudioSource>();
  sound->clip = eng::AudioClips::get("explosion");
  sound->volume = 1;
  auto* handler = root->addComponent<game::Grenade_Handler>();

  // Pin and lever: the pin's 300 N and the lever's 600 N send them off at about 7.5 m/s.
  Object* pin = part("Pin", root, "fx/grenade_pin", {0.05f, 0.12f}, 0.8f, {0.09f, 0.07f});
  Object* lever = part("Safety", root, "fx/grenade_lever", {-0.02f, 0.1f}, 1.6f, {0.15f, 0.05f});

  Object* explosion = Object::create("Explosion", root);
  explosion->setLayer(game::Layers::Effects);
  auto* fuse = explosion->addComponent<game::Grenade>();
  fuse->InitialTimer = kGrenadeFuse;
  fuse->Timer = kGrenadeFuse;
  fuse->damage = kGrenadeDamage;
  fuse->hitforce = kGrenadeHitForce;
  fuse->MainPS = shrapnel(explosion);
  fuse->PS = fireball(explosion);
  fuse->Grenade_Object = root;
  fuse->Pin = pin;
  fuse->Safety = lever;
  handler->grenade = fuse;
  return root;
}

}  // namespace

void registerGrenadeTemplate() {
  if (!eng::Templates::has(kFragGrenade)) eng::Templates::add(kFragGrenade, buildFragGrenade);
}

Object* buildGrenadePool(Object* parent) {
  registerTemplates();
  eng::BuildScope batch;
  auto* pool = Object::create("Frag_Grenades", parent)->addComponent<game::Object_Pooler_FragGrenades>();
  pool->objectToPool = eng::Template(kFragGrenade);
  pool->amountToPool = kGrenadePoolSize;
  return pool->object();
}

}  // namespace content::weapons
