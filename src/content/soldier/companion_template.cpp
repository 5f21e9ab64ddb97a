// The companion: the soldier's body in another outfit with a rifle of his own on the aim pivot. He
// is moved only by his follow logic (a kinematic body) and stands in nobody's way (a trigger), so
// zombies walk through him and only the soldier can be hurt.
#include <cmath>

#include "content/soldier/soldier_content.h"
#include "content/soldier/soldier_internal.h"
#include "content/weapons/weapon_content.h"
#include "content/weapons/weapon_templates_internal.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/light2d.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/Roster.h"
#include "game/zombies/CompanionAI.h"
#include "game/zombies/CompanionAI_Movement.h"
#include "game/zombies/CompanionAI_Shoot.h"

namespace content::soldier {

using eng::Object;
using eng::Vec2;
using eng::Vec3;

namespace {

Object* place(const char* name, Object* parent, Vec2 at) {
  Object* o = Object::create(name, parent);
  o->transform().setLocalPosition(Vec3(at, 0));
  return o;
}

eng::AudioSource* sound(Object* o, const char* clip, float volume) {
  auto* s = o->addComponent<eng::AudioSource>();
  s->clip = eng::AudioClips::get(clip);
  s->volume = volume;
  return s;
}

}  // namespace

void registerCompanionTemplate() {
  if (!eng::Templates::has(kCompanionTemplate))
    eng::Templates::add(kCompanionTemplate, [] { return buildCompanion(Vec3(0)); });
}

Object* buildCompanion(Vec3 feet, const CompanionOptions& options) {
  const SoldierRig& rig = soldierRig();
  eng::BuildScope batch;
  Object* root = Object::create(kCompanionName);
  // On the soldier's layer but never his name or tag: the follow, the camera and the zombies'
  // attacks look for those.
  root->setLayer(game::Layers::Player);
  root->transform().setPosition(feet + Vec3(0, rig.groundOffset, 0));
  // Drawn as one figure a step behind the soldier and the zombies, in front of the scenery.
  root->addComponent<eng::SortingGroup>()->sortingOrder = kCompanionOrder;

  auto* rb = root->addComponent<eng::Rigidbody2D>(eng::BodyType::Kinematic);
  rb->setFreezeRotation(true);
  addBodyCapsule(root)->setTrigger(true);

  auto* animator = root->addComponent<eng::Animator>();
  auto* shoot = root->addComponent<game::CompanionAI_Shoot>();
  auto* movement = root->addComponent<game::CompanionAI_Movement>();
  auto* follow = root->addComponent<game::CompanionAI>();

  Body body = buildBody(root, options.outfit);
  // The soldier's armour and outfit are found by these tags: his, not the companion's.
  for (Object* o : {root->findChild("body/head"), root->findChild("body/vest")})
    if (o) o->setTag("Untagged");

  // The rifle in his hand, level when the pivot stands at its level angle, muzzle ahead.
  Object* rifle = Object::create("Rifle", body.show);
  auto* art = rifle->addComponent<eng::SpriteRenderer>();
  art->sprite = kCompanionRifle;
  art->sortingOrder = kWeaponOrder;
  const Vec2 muzzleAt = content::weapons::spritePoint(kCompanionRifle, "muzzle");
  Object* muzzle = place("Muzzle", rifle, muzzleAt);
  Object* range = place("Range_Point", rifle, muzzleAt + Vec2(shoot->range, 0));
  Object* casing = place("Casing_Ejector", rifle, content::weapons::spritePoint(kCompanionRifle, "ejector"));
  Object* mag = place("Magazine_Ejector", rifle, content::weapons::spritePoint(kCompanionRifle, "mag"));

  Object* flash = place("Muzzle_Flash", muzzle, Vec2(0));
  auto* flashSprite = flash->addComponent<eng::SpriteRenderer>();
  flashSprite->sprite = "fx/muzzle_flash";
  flashSprite->sortingOrder = kWeaponOrder + 1;
  flashSprite->lit = false;
  Object* light = place("Muzzle_Flash_Light", muzzle, Vec2(0.1f, 0));
  auto* glow = light->addComponent<eng::Light2D>();
  glow->type = eng::Light2D::Type::Point;
  glow->color = eng::Color::hex(0xffb347);
  glow->intensity = 1.1f;
  glow->radius = 1.7f;
  glow->glow = 0.4f;
  light->setActive(false);

  shoot->weaponTip = &muzzle->transform();
  shoot->weaponRange = &range->transform();
  shoot->CasingEjector = &casing->transform();
  shoot->MagazineEjector = &mag->transform();
  shoot->muzzleFlashRend = flashSprite;
  shoot->MuzzleFlashLighting = light;
  shoot->fire = sound(rifle, "shot_medium", 0.7f);
  shoot->reload = sound(rifle, "mag_out", 0.8f);
  shoot->MagazinePrefab = eng::Template(content::weapons::kDroppedRifleMagazine);
  shoot->WhatToHit = options.whatToHit;
  shoot->penetrating_Power = options.penetrating_Power;
  shoot->damage = options.damage;
  // His traces pass behind the soldier, as he stands.
  shoot->traceSortingOrder = kCompanionOrder;

  movement->rotateObject = body.aim;
  // The pivot's angle at which the rifle points along the aim, facing right; facing left the pivot
  // is seen mirrored, so the barrel lies at 180 - 81 from it.
  movement->rotOff_1 = static_cast<int>(kAimLevelAngle);
  movement->rotOff_2 = 180 - static_cast<int>(kAimLevelAngle);
  movement->m_GroundCheck = &place("Ground_Check", root, Vec2(0, -rig.groundOffset))->transform();
  movement->m_WhatIsGround = game::Layers::Mask(game::Layers::Ground);

  follow->start = options.start;
  follow->targetPositionOnStart = options.targetPositionOnStart;
  follow->targetDistance = options.targetDistance;
  follow->targetDistanceY = options.targetDistanceY;

  animator->setController(kCompanionController);
  return root;
}

}  // namespace content::soldier
