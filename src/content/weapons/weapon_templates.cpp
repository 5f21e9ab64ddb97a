// One template per weapon of the catalogue: the weapon object with its catalogue record, its
// weapon component set from the record, a 2D body and collider, its muzzle, aim point, ejectors,
// muzzle particles and sprites, and the tag "Weapon".
#include <algorithm>
#include <memory>

#include "content/weapons/weapon_content.h"
#include "content/weapons/weapon_templates_internal.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_renderer.h"
#include "game/arsenal/Item.h"
#include "game/core/Roster.h"
#include "game/core/WeaponCatalogue.h"
#include "game/player/Player_primary_Melee.h"
#include "game/weapons/PlayerShoot.h"
#include "game/weapons/Primary_Magazine.h"
#include "game/weapons/Secondary_Magazine.h"

namespace content::weapons {

using eng::Color;
using eng::MinMax;
using eng::Object;
using eng::ParticleSystem;
using eng::Vec2;
using eng::Vec3;

namespace {

// The soldier's rig draws the weapon in hand at this order, between his arms.
constexpr int kWeaponOrder = 35;
// How far ahead of the muzzle the aim point lies: far enough that the shotgun's spread of 7.5
// units up or down fans out by about ten degrees.
constexpr float kAimDistance = 40;

WeaponDecorator& decorator() {
  static WeaponDecorator d;
  return d;
}

// What a weapon's rays stop at: the ground, props, zombie limbs and armour plates. The soldier,
// weapons, pickups, effects and the scenery behind are passed through.
eng::LayerMask rayLayers() {
  using namespace game::Layers;
  return Mask(Default, Ground, Enemy, Props, Armor);
}

const char* shotSound(const game::PlayerShootValues& v) {
  if (v.firemode == 5) return "knife_swing";
  switch (v.Caliber_Category) {
    case 1: return "shot_small";
    case 3: return "shot_large";
    case 4: return "shot_shotgun";
    default: return "shot_medium";
  }
}

const char* droppedMagazine(const std::string& sprite, const game::PlayerShootValues& v) {
  if (v.Ammotype == 2 && v.MaxAmmo <= 20) return kDroppedPistolMagazine;
  if (sprite == "weapons/akm") return kDroppedCurvedMagazine;
  if (v.MaxAmmo >= 50 || v.Caliber_Category == 3) return kDroppedLargeMagazine;
  return kDroppedRifleMagazine;
}

eng::AudioSource* sound(Object* o, const char* clip, float volume) {
  auto* s = o->addComponent<eng::AudioSource>();
  s->clip = eng::AudioClips::get(clip);
  s->volume = volume;
  return s;
}

Object* place(const char* name, Object* parent, Vec2 at) {
  Object* o = Object::create(name, parent);
  o->transform().setLocalPosition(Vec3(at, 0));
  return o;
}

// The flash at the muzzle, two ways (a round plays one of them): a hot core with sparks thrown
// along the barrel.
ParticleSystem* muzzleBlast(Object* muzzle, const char* name, float size, int sparks) {
  Object* o = Object::create(name, muzzle);
  // The cone emits along its local +z; turned 90 degrees about y it points down the barrel.
  auto* core = o->addComponent<ParticleSystem>();
  core->main.duration = 0.1f;
  core->main.looping = false;
  core->main.playOnAwake = false;
  core->main.simulationSpace = eng::SimulationSpace::Local;
  core->main.startLifetime = MinMax(0.04f, 0.06f);
  core->main.startSpeed = MinMax(0.5f, 1.5f);
  core->main.startSize = MinMax(size * 0.8f, size);
  core->main.startColor = Color::hex(0xfff3b0);
  core->main.maxParticles = 6;
  core->emission.rateOverTime = 0;
  core->emission.bursts = {eng::ParticleBurst{0, MinMax(2, 3), 1, 0.01f, 1}};
  core->shape.angle = 8;
  core->shape.radius = 0.01f;
  core->shape.rotation = Vec3(0, 90, 0);
  core->colorOverLifetime.enabled = true;
  core->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 1), Color(1.0f, 0.6f, 0.18f, 0));
  core->renderer.blend = eng::ParticleBlend::Additive;
  core->renderer.lit = false;
  core->renderer.sortingOrder = kWeaponOrder + 2;

  Object* sparkAt = Object::create("Sparks", o);
  auto* spark = sparkAt->addComponent<ParticleSystem>();
  spark->main.duration = 0.1f;
  spark->main.looping = false;
  spark->main.playOnAwake = false;
  spark->main.simulationSpace = eng::SimulationSpace::World;
  spark->main.startLifetime = MinMax(0.05f, 0.14f);
  spark->main.startSpeed = MinMax(4.0f, 9.0f);
  spark->main.startSize = MinMax(0.025f, 0.05f);
  spark->main.startColor = Color::hex(0xffd68a);
  spark->main.maxParticles = 16;
  spark->emission.rateOverTime = 0;
  spark->emission.bursts = {eng::ParticleBurst{0, MinMax(static_cast<float>(sparks / 2), static_cast<float>(sparks)), 1, 0.01f, 1}};
  spark->shape.angle = 14;
  spark->shape.radius = 0.01f;
  spark->shape.rotation = Vec3(0, 90, 0);
  spark->renderer.blend = eng::ParticleBlend::Additive;
  spark->renderer.lit = false;
  spark->renderer.sortingOrder = kWeaponOrder + 3;

  Object* smokeAt = Object::create("Smoke", o);
  auto* smoke = smokeAt->addComponent<ParticleSystem>();
  smoke->main.duration = 0.1f;
  smoke->main.looping = false;
  smoke->main.playOnAwake = false;
  smoke->main.simulationSpace = eng::SimulationSpace::World;
  smoke->main.startLifetime = MinMax(0.35f, 0.6f);
  smoke->main.startSpeed = MinMax(0.3f, 0.9f);
  smoke->main.startSize = MinMax(size * 0.5f, size * 0.8f);
  smoke->main.startRotation = MinMax(0, 360);
  smoke->main.startColor = Color(0.7f, 0.7f, 0.72f, 0.22f);
  smoke->main.drag = 2;
  smoke->main.maxParticles = 12;
  smoke->emission.rateOverTime = 0;
  smoke->emission.bursts = {eng::ParticleBurst{0, MinMax(1, 2), 1, 0.01f, 1}};
  smoke->shape.angle = 20;
  smoke->shape.radius = 0.02f;
  smoke->shape.rotation = Vec3(0, 90, 0);
  smoke->sizeOverLifetime.enabled = true;
  smoke->sizeOverLifetime.size = eng::Curve(0.5f, 1.8f);
  smoke->colorOverLifetime.enabled = true;
  smoke->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  smoke->renderer.sprite = "fx/smoke";
  smoke->renderer.sortingOrder = kWeaponOrder - 1;
  return core;
}

template <class M>
Object* loadedMagazine(Object* weapon, int rounds) {
  Object* o = Object::create("Magazine", weapon);
  o->addComponent<M>()->Fill(rounds, rounds);
  return o;
}

Object* buildWeapon(const game::WeaponRecord& r) {
  const game::PlayerShootValues& v = r.PlayerShoot;
  const bool blade = v.firemode == 5;
  eng::BuildScope batch;
  Object* root = Object::create(r.name);
  root->setTag(game::Tags::Weapon);
  root->setLayer(game::Layers::Weapon);

  Object* art = Object::create("Sprite", root);
  art->setLayer(game::Layers::Weapon);
  auto* sr = art->addComponent<eng::SpriteRenderer>();
  sr->sprite = r.sprite;
  sr->sortingOrder = kWeaponOrder;

  auto* body = root->addComponent<eng::Rigidbody2D>();
  body->setMass(blade ? 2.0f : 3.5f);
  // A weapon on the ground lies level, so the panel over it reads.
  body->setFreezeRotation(true);
  const SpriteBox box = spriteBox(r.sprite);
  auto* col = root->addComponent<eng::BoxCollider2D>(box.size.x > 0 ? box.size * Vec2(0.95f, 0.7f) : Vec2(0.6f, 0.2f));
  col->setOffset(box.center);
  col->setFriction(0.8f);

  auto* item = root->addComponent<game::Item>(r.id, r.name, r.description, r.sprite, 0);
  item->prefab = eng::Template(r.name);

  auto* shoot = root->addComponent<game::PlayerShoot>();
  shoot->firemode = v.firemode;
  shoot->fireRate = v.fireRate;
  shoot->BulletCount = v.BulletCount;
  shoot->timeBetweenShots = v.timeBetweenShots;
  shoot->damage = v.damage;
  shoot->hitForce = v.hitForce;
  shoot->range = v.range;
  shoot->penetrating_Power = v.penetrating_Power;
  shoot->MaxAmmo = v.MaxAmmo;
  shoot->Ammotype = v.Ammotype;
  shoot->Wound_Category = v.Wound_Category;
  shoot->Caliber_Category = v.Caliber_Category;
  shoot->recoil_multiplier = v.recoil_multiplier;
  shoot->reloadTime = v.reloadTime;
  shoot->reloadTime_Tactical = v.reloadTime_Tactical;
  shoot->loadTime = v.loadTime;
  shoot->WeaponClass = v.WeaponClass;
  shoot->WhatToHit = rayLayers();
  shoot->Weapon_Collider = col;  // a blade's is its edge (below)
  shoot->fire = sound(root, shotSound(v), blade ? 0.7f : 0.9f);
  const bool shells = v.Ammotype == 3;
  shoot->MagIn = sound(root, shells ? "shell_insert" : "mag_in", 0.8f);
  shoot->MagRelease = sound(root, "mag_out", 0.8f);
  shoot->BoltPull = sound(root, v.firemode == 3 ? "pump" : "bolt_back", 0.8f);
  shoot->BoltRelease = sound(root, "bolt_forward", 0.8f);
  shoot->SlideOpen = sound(root, "slide_back", 0.8f);
  shoot->SlideClose = sound(root, "slide_forward", 0.8f);

  // Points of the weapon, from its sprite: the muzzle, the aim point far ahead of it, and where
  // casings and magazines leave it.
  const Vec2 muzzleAt = spritePoint(r.sprite, "muzzle");
  Object* muzzle = place("Muzzle", root, muzzleAt);
  Object* aim = place("Aim_Point", root, muzzleAt + Vec2(kAimDistance, 0));
  Object* ejector = place("Casing_Ejector", root, spritePoint(r.sprite, "ejector"));
  Object* magAt = place("Magazine_Ejector", root, spritePoint(r.sprite, "mag"));
  shoot->weaponTip = &muzzle->transform();
  shoot->weaponRange = &aim->transform();
  shoot->CasingEjector = &ejector->transform();
  shoot->MagazineEjector = &magAt->transform();

  if (blade) {
    // The cutting edge, from the guard to the tip: solid (it reports where it cuts) and on the
    // layer that meets zombie limbs only. A strike switches it on (OnShoot) and the end of the
    // slash off again; the weapon's collider is this one.
    Object* edge = place("Blade", root, Vec2(0));
    edge->setLayer(game::Layers::Melee);
    const Vec2 guard = spritePoint(r.sprite, "foregrip");
    const float from = std::max(guard.x, 0.0f) + 0.1f;
    auto* cut = edge->addComponent<eng::BoxCollider2D>(Vec2(std::max(muzzleAt.x - from, 0.2f), 0.09f));
    cut->setOffset(Vec2((from + muzzleAt.x) * 0.5f, muzzleAt.y));
    cut->setEnabled(false);
    edge->addComponent<game::Player_primary_Melee>();
    shoot->Weapon_Collider = cut;
  } else {
    const bool heavy = v.Caliber_Category >= 3;
    Object* flash = place("Muzzle_Flash", muzzle, Vec2(0, 0));
    auto* flashSprite = flash->addComponent<eng::SpriteRenderer>();
    flashSprite->sprite = heavy ? "fx/muzzle_flash_large" : "fx/muzzle_flash";
    flashSprite->sortingOrder = kWeaponOrder + 1;
    flashSprite->lit = false;
    shoot->MuzzleFlash = flashSprite;
    const float size = heavy ? 0.55f : (v.Caliber_Category == 1 ? 0.32f : 0.42f);
    shoot->PSs.emplace_back(muzzleBlast(muzzle, "Muzzle_Blast_A", size, 8));
    shoot->PSs.emplace_back(muzzleBlast(muzzle, "Muzzle_Blast_B", size * 1.15f, 12));
    shoot->MagazinePrefab = eng::Template(droppedMagazine(r.sprite, v));
  }

  // Weapons come loaded: a rifle or pistol with a full magazine, a shotgun or bolt-action rifle
  // with full rounds.
  if (v.Ammotype == 1) shoot->Current_Magazine = loadedMagazine<game::Primary_Magazine>(root, v.MaxAmmo);
  if (v.Ammotype == 2) shoot->Current_Magazine = loadedMagazine<game::Secondary_Magazine>(root, v.MaxAmmo);
  shoot->CurrentAmmo = v.MaxAmmo;
  // Only the weapon in hand acts: the slots enable it when they select it.
  shoot->setEnabled(false);

  buildWorkshopParts(root, r);
  if (const WeaponDecorator& d = decorator()) d(root, r);
  return root;
}

}  // namespace

Vec2 spritePoint(const std::string& sprite, const std::string& point) {
  const eng::SpriteInfo& info = eng::spriteInfo(sprite);
  for (const auto& [name, p] : info.points)
    if (name == point) return Vec2((p.x - info.pivot.x) / 100.0f, (info.pivot.y - p.y) / 100.0f);
  return Vec2(0, 0);
}

SpriteBox spriteBox(const std::string& sprite) {
  const eng::SpriteInfo& info = eng::spriteInfo(sprite);
  if (!info.found) return {};
  const Vec2 size(static_cast<float>(info.width) / 100.0f, static_cast<float>(info.height) / 100.0f);
  const Vec2 center((info.width * 0.5f - info.pivot.x) / 100.0f, (info.pivot.y - info.height * 0.5f) / 100.0f);
  return {center, size};
}

void setWeaponDecorator(WeaponDecorator decorate) { decorator() = std::move(decorate); }

void registerWeaponTemplates() {
  for (const game::WeaponRecord& r : game::WeaponCatalogue::Shared().records()) {
    if (eng::Templates::has(r.name)) continue;
    eng::Templates::add(r.name, [rec = std::make_shared<game::WeaponRecord>(r)] { return buildWeapon(*rec); });
  }
}

}  // namespace content::weapons
