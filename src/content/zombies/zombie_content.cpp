/*
 * Builds the zombie scene objects from rigs and tables and publishes builders as named templates.
 * registerTemplates stores a builder under each name; buildWaveManager calls it first, then fills
 * its pools and its list of specials with template names. buildPatrol walks the patrol rig, makes
 * a limb object for each part whose parent exists and hands the limbs' colliders to one
 * Zombie_Health. The patrol's measures are relative to spawnHeight, which puts its origin that far
 * above its feet.
 */
#include "content/zombies/zombie_content.h"

#include <map>

#include "content/zombies/rig.h"
#include "content/zombies/templates_internal.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arsenal/Ammo_Drop.h"
#include "game/arsenal/Cash_Drop.h"
#include "game/arsenal/Health_Drop.h"
#include "game/arsenal/Object_Pooler_Drops.h"
#include "game/arsenal/Sample_Drop.h"
#include "game/economy/Dollars_Handler.h"
#include "game/zombies/Cut_Healer.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/ObjectPooler.h"
#include "game/zombies/Props_Hitpoint.h"
#include "game/zombies/ZombiePatrol.h"
#include "game/zombies/Zombie_Health.h"

namespace content::zombies {

namespace {

// Rows fill RagdollVariant by position, so a field inserted in the struct shifts the values after
// it. The brute row reads 250 health, 1 resurrection, defaultSpeed true, mass scale 1.6, hit
// damage 35 and no armour.
const RagdollVariant kVariants[] = {
    {kWalkerA, "walker_a", "zombie/ragdoll", 100, 1, false, 1.0f, 20, false},
    {kWalkerB, "walker_b", "zombie/ragdoll", 120, 0, false, 1.05f, 20, false},
    {kWalkerC, "walker_c", "zombie/ragdoll", 80, 2, false, 0.95f, 18, false},
    {kRunner, "runner", "zombie/runner", 70, 1, false, 0.85f, 15, false},
    {kBrute, "brute", "zombie/brute", 250, 1, true, 1.6f, 35, false},
    {kArmoured, "armoured", "zombie/ragdoll", 150, 0, true, 1.2f, 25, true},
};


eng::Collider* addCollider(eng::Object* o, const RigCollider& c) {
  if (c.type == RigCollider::Type::Circle) {
    auto* col = o->addComponent<eng::CircleCollider2D>(c.radius);
    col->setOffset(c.center);
    return col;
  }
  if (c.type == RigCollider::Type::Capsule) {
    // The size includes both round caps, so 2 * radius is added to the distance between the ends.
    // For a = (0, -0.02), b = (0, -0.31) and radius 0.066 the capsule is 0.132 by 0.422 with its
    // middle at (0, -0.165). The direction is always vertical, so a and b must lie one above the
    // other.
    float len = glm::length(c.b - c.a);
    auto* col = o->addComponent<eng::CapsuleCollider2D>(eng::Vec2(2 * c.radius, len + 2 * c.radius),
                                                        eng::CapsuleCollider2D::Direction::Vertical);
    col->setOffset((c.a + c.b) * 0.5f);
    return col;
  }
  // The rig stores half extents and the collider takes the full size: (0.15, 0.11) becomes 0.3 by
  // 0.22.
  auto* col = o->addComponent<eng::BoxCollider2D>(c.half * 2.0f);
  col->setOffset(c.center);
  return col;
}

float soldierRootHeight() { return spawnHeight(); }

// About what a ragdoll zombie of the same size weighs.
constexpr float kPatrolMass = 3000;

}  // namespace

// Worked out once, on the first call, and kept. The soldier rig must be readable by then, or the
// fallback rig's 0.92 stays for the rest of the run; 0.96 serves only when the rig's own offset is
// zero or negative.
float spawnHeight() {
  static float h = [] {
    const Rig& s = loadRig("soldier");
    return s.groundOffset > 0 ? s.groundOffset : 0.96f;
  }();
  return h;
}

eng::Object* buildPatrol() {
  const Rig& rig = loadRig("patrol");
  eng::Object* root = eng::Object::create(kPatrol);
  // A solid body that stands on the street and meets the soldier as heavily as a ragdoll zombie
  // does; the limbs ride on it as trigger areas, for shots and for its touch.
  root->setLayer(game::Layers::Walker);
  auto* body = root->addComponent<eng::Rigidbody2D>();
  body->setMass(kPatrolMass);
  body->setFreezeRotation(true);
  const float height = rig.height > 0 ? rig.height : 1.9f;
  auto* solid = root->addComponent<eng::CapsuleCollider2D>(eng::Vec2(0.5f, height),
                                                            eng::CapsuleCollider2D::Direction::Vertical);
  // The origin lies spawnHeight above the soles, so with height 1.9 and spawnHeight 0.96 the
  // capsule's middle sits at -0.01 and its lower end at -0.96.
  solid->setOffset(eng::Vec2(0, height * 0.5f - soldierRootHeight()));  // its soles on the street
  solid->setFriction(0);  // it walks by its own velocity, not by its feet
  auto* animator = root->addComponent<eng::Animator>();
  animator->setController(std::string("zombie/patrol"));
  auto* audio = root->addComponent<eng::AudioSource>();
  audio->volume = 0.8f;
  auto* healer = root->addComponent<game::Cut_Healer>();
  auto* health = root->addComponent<game::Zombie_Health>();
  auto* patrol = root->addComponent<game::ZombiePatrol>();
  // health and patrol point at each other, so both components are added before either is wired.
  health->baseHealth = 100;
  health->currentHealth = 100;
  health->Zombie_Animator = animator;
  health->zp = patrol;
  health->Cut_Healer = healer;
  health->waitTime_to_Destroy = 4;
  health->FleshHitSFX_Source = audio;
  // A clip that is not found is left out, so HitSFX gets no null entries but may stay empty.
  for (const char* name : {"flesh_hit_1", "flesh_hit_2", "flesh_hit_3"})
    if (eng::ClipPtr c = eng::AudioClips::get(name)) health->HitSFX.push_back(c);
  patrol->this_Object_Health = health;
  patrol->minMoveSpeed = 0.9f;
  patrol->maxMoveSpeed = 1.8f;
  patrol->Recovery_Duration = 3;

  std::map<std::string, eng::Object*> limbs;
  for (const RigPart& p : rig.parts) {
    // operator[] adds a null entry for a parent not built yet, and the part is then skipped, as
    // are the parts below it. This is why the rig must list parents before children.
    eng::Object* parent = p.parent.empty() ? root : limbs[p.parent];
    if (!parent) continue;
    eng::Object* limb = eng::Object::create(p.name, parent);
    // The root part shifts by the difference between the two rigs' offsets: 0.92 against a
    // spawnHeight of 0.96 gives -0.04, which keeps the patrol's feet at ground level. Other parts
    // sit at their joint.
    limb->transform().setLocalPosition(p.parent.empty() ? eng::Vec2(0, rig.groundOffset - soldierRootHeight()) : p.joint);
    limb->setTag("Enemy");
    limb->setLayer(kZombieLayer);
    limbs[p.name] = limb;
    auto* sr = limb->addComponent<eng::SpriteRenderer>();
    sr->sprite = p.sprite;
    sr->sortingOrder = p.order;
    limb->addComponent<eng::Rigidbody2D>(eng::BodyType::Kinematic);
    eng::Collider* col = p.collider ? addCollider(limb, *p.collider) : limb->addComponent<eng::BoxCollider2D>(eng::Vec2(0.1f, 0.3f));
    col->setTrigger(true);
    health->Colliders.emplace_back(col);
    auto* hp = limb->addComponent<game::Hitpoint>();
    hp->Sprite_Renderer = sr;
    hp->Killable = p.name == "head" || p.name == "torso";
    // rfind(prefix, 0) == 0 tests how the name starts, so "upper_leg_l" and "upper_leg_r" both
    // match. Renaming parts in the rig changes which limbs get these flags.
    hp->limpable = p.name.rfind("upper_leg", 0) == 0 || p.name.rfind("lower_leg", 0) == 0;
    hp->hitscan = p.name.rfind("lower_arm", 0) == 0;
    hp->Damage_Player = hp->hitscan;
    hp->hitDamage = 20;
    addLimbBlood(limb);
    if (p.name == "head") {
      health->Head = limb;
      health->Head_Location = &limb->transform();
    }
  }
  // Last: on death the solid body goes with the limbs, so nobody walks into a frozen corpse.
  health->Colliders.emplace_back(solid);
  eng::Object* ground = eng::Object::create("GroundCheck", root);
  ground->transform().setLocalPosition(eng::Vec2(0, -soldierRootHeight()));
  health->GroundCheck = ground;
  return root;
}

// kind is both the object's name and the choice of contents; a kind that matches none of the first
// three gets the sample's components.
eng::Object* buildDrop(const std::string& kind) {
  eng::Object* o = eng::Object::create(kind);
  o->setLayer(kPickupLayer);
  auto* rb = o->addComponent<eng::Rigidbody2D>();
  rb->setMass(2);  // the dying limb's 500 N push sends it off at 5 m/s
  rb->setAngularDamping(2);
  auto* sr = o->addComponent<eng::SpriteRenderer>();
  sr->sortingOrder = 80;
  // Cash and Samples roll, so the soldier's pull brings them in from any distance; ammunition and
  // first aid sit where they land.
  const bool rolls = kind == kDropCash || kind == kDropSample;
  // The cast gives both branches one pointer type, which the conditional operator needs.
  eng::Collider* col = rolls ? static_cast<eng::Collider*>(o->addComponent<eng::CircleCollider2D>(0.14f))
                             : o->addComponent<eng::BoxCollider2D>(eng::Vec2(0.34f, 0.26f));
  col->setFriction(0.8f);
  col->setBounciness(0.2f);
  if (kind == kDropAmmo) {
    sr->sprite = "pickups/ammo_primary";
    auto* d = o->addComponent<game::Ammo_Drop>();
    d->Primary_Ammo_Sprite = "pickups/ammo_primary";
    d->Secondary_Ammo_Sprite = "pickups/ammo_secondary";
    d->Tertiary_Ammo_Sprite = "pickups/ammo_rounds";
  } else if (kind == kDropHealth) {
    sr->sprite = "pickups/health";
    o->addComponent<game::Health_Drop>();
  } else if (kind == kDropCash) {
    sr->sprite = "pickups/cash";
    o->addComponent<game::Cash_Drop>();
  } else {
    sr->sprite = "pickups/sample_primary";
    auto* d = o->addComponent<game::Sample_Drop>();
    d->Primary_sample_Sprite = "pickups/sample_primary";
    d->Secondary_sample_Sprite = "pickups/sample_secondary";
    d->Tertiary_sample_Sprite = "pickups/sample_tertiary";
  }
  return o;
}

void registerTemplates() {
  eng::Engine& e = eng::Engine::current();
  // Names the layers and sets who touches whom (the roster's collision matrix).
  game::registerLayers(e);

  // kWalkerA stands for the whole set, since it is the first one added. The layers above are
  // registered on each call, even when the templates are already there.
  if (eng::Templates::has(kWalkerA)) return;
  for (const RagdollVariant& v : kVariants) eng::Templates::add(v.templateName, [v] { return buildRagdoll(v); });
  eng::Templates::add(kPatrol, [] { return buildPatrol(); });
  for (const char* d : {kDropAmmo, kDropHealth, kDropCash, kDropSample})
    eng::Templates::add(d, [k = std::string(d)] { return buildDrop(k); });
  eng::Templates::add(kHangingSign, [] { return buildHangingProp(eng::Vec3(0)); });
  registerSplatTemplate();
}

std::vector<std::string> ordinaryTemplates() { return {kWalkerA, kWalkerB, kWalkerC, kPatrol}; }
// This order carries over into Special_Infected and differs from kVariants: the armoured one comes
// before the brute.
std::vector<std::string> specialTemplates() { return {kRunner, kArmoured, kBrute}; }

eng::Object* buildWaveManager(const WaveManagerSettings& s) {
  registerTemplates();
  eng::BuildScope batch;
  eng::Object* m = eng::Object::create("Enemy Manager");
  m->setTag("Enemy Manager");
  m->transform().setPosition(s.position);
  auto* pool = m->addComponent<game::ObjectPooler>();
  pool->amountToPool = s.amountToPool;
  // The conditional yields a temporary vector in both cases, and the loop keeps it alive until it
  // ends.
  for (const std::string& t : s.templates.empty() ? ordinaryTemplates() : s.templates) pool->objectsToPool.emplace_back(t);
  auto* drops = m->addComponent<game::Object_Pooler_Drops>();
  drops->amountToPool = s.dropsToPool;
  for (const char* d : {kDropAmmo, kDropHealth, kDropCash, kDropSample}) drops->objectsToPool.emplace_back(d);
  m->addComponent<game::Dollars_Handler>();
  auto* em = m->addComponent<game::EnemyManager>();
  em->spawnTime = s.spawnTime;
  em->Allowed_enemy_num = s.allowedEnemies;
  em->Allowed_Corpse_num = s.allowedCorpses;
  em->Global_Lighting = s.globalLight;
  for (const std::string& t : s.specials.empty() ? specialTemplates() : s.specials) em->Special_Infected.emplace_back(t);
  int i = 0;
  for (const eng::Vec3& p : s.spawnPoints) {
    eng::Object* sp = eng::Object::create("SpawnPoint_" + std::to_string(i++), m);
    sp->transform().setPosition(p);
    em->spawnPoints.emplace_back(&sp->transform());
  }
  return m;
}

eng::Object* buildHangingProp(const eng::Vec3& position, float chainLength) {
  eng::BuildScope batch;
  eng::Object* o = eng::Object::create(kHangingSign);
  o->setTag("Prop");
  o->transform().setPosition(position);
  auto* sr = o->addComponent<eng::SpriteRenderer>();
  sr->sprite = "props/hanging_sign";
  sr->sortingOrder = 5;
  auto* rb = o->addComponent<eng::Rigidbody2D>();
  rb->setMass(4);
  rb->setAngularDamping(1);
  o->addComponent<eng::BoxCollider2D>(eng::Vec2(0.9f, 0.44f));
  auto* hp = o->addComponent<game::Props_Hitpoint>();
  const eng::Vec2 ends[2] = {{-0.36f, 0.17f}, {0.36f, 0.17f}};  // the sign's chain eyes
  eng::DistanceJoint2D* anchors[2];
  for (int k = 0; k < 2; ++k) {
    auto* j = o->addComponent<eng::DistanceJoint2D>();
    j->setAnchor(ends[k]);
    j->setAutoConfigureConnectedAnchor(false);
    // With position (0, 0) and chainLength 0.8 the left eye at (-0.36, 0.17) hangs from the world
    // point (-0.36, 0.97). The gap equals the joint's distance, so the chains start neither slack
    // nor stretched.
    j->setConnectedAnchor(eng::Vec2(position) + ends[k] + eng::Vec2(0, chainLength));
    j->setAutoConfigureDistance(false);
    j->setDistance(chainLength);
    anchors[k] = j;
  }
  hp->Anchor1 = anchors[0];
  hp->Anchor2 = anchors[1];
  return o;
}

}  // namespace content::zombies
