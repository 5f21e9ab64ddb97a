// The soldier: his body from the rig file, the aim pivot that carries his arms, hand and knife, the
// points his weapons use, his physics and his behaviours.
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/soldier/soldier_content.h"
#include "content/soldier/soldier_internal.h"
#include "content/weapons/weapon_content.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/player/Kick.h"
#include "game/player/Melee_Indicator.h"
#include "game/player/Near_Check.h"
#include "game/player/PlayerInput.h"
#include "game/player/Player_Melee.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Player_Health.h"
#include "game/player/UIFlip.h"
#include "game/weapons/ShotEffects.h"
#include "game/weapons/SoundONCollision.h"

namespace content::soldier {

using eng::Object;
using eng::Vec2;
using eng::Vec3;

namespace {

Vec2 vec2(const nlohmann::json& j, Vec2 fallback = Vec2(0)) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

std::string spritePath(std::string file) {
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) file.resize(file.size() - 4);
  return file;
}

// The soldier as drawn by tools/art/gen_soldier.py, for when the rig file cannot be read: the game
// still gets a soldier to play with.
const char* kBuiltInRig = R"({
 "height": 1.86, "ground_offset": 0.96,
 "parts": [
  {"name": "body", "sprite": "soldier/outfit/torso_0_body.svg", "parent": null, "joint": [0, 0], "order": 20, "outfit": "torso"},
  {"name": "pelvis", "sprite": "soldier/outfit/trousers_0_pelvis.svg", "parent": "body", "joint": [0, 0], "order": 22, "outfit": "trousers"},
  {"name": "vest", "sprite": "soldier/outfit/vest_0.svg", "parent": "body", "joint": [0, 0], "order": 24, "outfit": "vest"},
  {"name": "head", "sprite": "soldier/outfit/head_0.svg", "parent": "body", "joint": [0.03, 0.5], "order": 26, "outfit": "head"},
  {"name": "backpack", "sprite": "soldier/backpack.svg", "parent": "body", "joint": [-0.21, 0.25], "order": 15},
  {"name": "upper_leg_back", "sprite": "soldier/outfit/trousers_0_leg_upper_back.svg", "parent": "pelvis", "joint": [-0.05, -0.08], "order": 11},
  {"name": "lower_leg_back", "sprite": "soldier/outfit/trousers_0_leg_lower_back.svg", "parent": "upper_leg_back", "joint": [0, -0.4], "order": 12},
  {"name": "boot_back", "sprite": "soldier/boot_back.svg", "parent": "lower_leg_back", "joint": [0, -0.37], "order": 13},
  {"name": "upper_leg_front", "sprite": "soldier/outfit/trousers_0_leg_upper.svg", "parent": "pelvis", "joint": [-0.01, -0.08], "order": 31},
  {"name": "lower_leg_front", "sprite": "soldier/outfit/trousers_0_leg_lower.svg", "parent": "upper_leg_front", "joint": [0, -0.4], "order": 32},
  {"name": "boot_front", "sprite": "soldier/boot.svg", "parent": "lower_leg_front", "joint": [0, -0.37], "order": 33},
  {"name": "upper_arm_back", "sprite": "soldier/outfit/torso_0_arm_upper_back.svg", "parent": "body", "joint": [-0.05, 0.41], "order": 7},
  {"name": "lower_arm_back", "sprite": "soldier/outfit/torso_0_arm_lower_back.svg", "parent": "upper_arm_back", "joint": [0, -0.31], "order": 6},
  {"name": "hand_back", "sprite": "soldier/hand_back.svg", "parent": "lower_arm_back", "joint": [0, -0.28], "order": 5},
  {"name": "upper_arm_front", "sprite": "soldier/outfit/torso_0_arm_upper.svg", "parent": "body", "joint": [-0.01, 0.42], "order": 42},
  {"name": "lower_arm_front", "sprite": "soldier/outfit/torso_0_arm_lower.svg", "parent": "upper_arm_front", "joint": [0, -0.31], "order": 41},
  {"name": "hand_front", "sprite": "soldier/hand.svg", "parent": "lower_arm_front", "joint": [0, -0.28], "order": 43}
 ],
 "anchors": {"aim_pivot": [-0.01, 0.42], "hand": [0.33, 0.38], "drop_point": [0.42, -0.26],
             "knife": [0.46, 0.26], "magazine_ejector": [0.43, 0.34], "casing_ejector": [0.45, 0.45]},
 "collider": {"a": [0, -0.76], "b": [0.02, 0.7], "radius": 0.19},
 "poses": {"aim_rifle": {"angles": {"upper_arm_front": 20.7, "lower_arm_front": 116.6, "hand_front": 0,
                                     "upper_arm_back": 78.9, "lower_arm_back": 21.1, "hand_back": 0}}}
})";

}  // namespace

const SoldierRig& soldierRig() {
  static const SoldierRig rig = [] {
    std::string text;
    nlohmann::json doc;
    if (eng::Resources::readText("data/rigs/soldier.json", text)) doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("parts") || !doc["parts"].is_array()) {
      eng::log::warn("The soldier's rig could not be read; using the built-in one");
      doc = nlohmann::json::parse(kBuiltInRig);
    }
    SoldierRig r;
    r.groundOffset = doc.value("ground_offset", 0.96f);
    r.height = doc.value("height", 1.86f);
    for (const auto& p : doc["parts"]) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) continue;
      SoldierRig::Part part;
      part.name = p["name"].get<std::string>();
      part.sprite = spritePath(p.value("sprite", ""));
      if (p.contains("parent") && p["parent"].is_string()) part.parent = p["parent"].get<std::string>();
      part.joint = vec2(p.value("joint", nlohmann::json()));
      part.order = p.value("order", 0);
      part.outfit = p.value("outfit", "");
      r.parts.push_back(part);
    }
    const auto& anchors = doc.value("anchors", nlohmann::json::object());
    for (auto it = anchors.begin(); it != anchors.end(); ++it) r.anchors[it.key()] = vec2(it.value());
    const auto& col = doc.value("collider", nlohmann::json::object());
    r.colliderA = vec2(col.value("a", nlohmann::json()), Vec2(0, -0.76f));
    r.colliderB = vec2(col.value("b", nlohmann::json()), Vec2(0, 0.7f));
    r.colliderRadius = col.value("radius", 0.19f);
    const auto& poses = doc.value("poses", nlohmann::json::object());
    if (poses.contains("aim_rifle") && poses["aim_rifle"].contains("angles"))
      for (auto it = poses["aim_rifle"]["angles"].begin(); it != poses["aim_rifle"]["angles"].end(); ++it)
        if (it.value().is_number()) r.aimAngles[it.key()] = it.value().get<float>();
    return r;
  }();
  return rig;
}

Vec2 SoldierRig::anchor(const std::string& name, Vec2 fallback) const {
  auto it = anchors.find(name);
  return it == anchors.end() ? fallback : it->second;
}

namespace {

Vec2 rotate(Vec2 v, float degrees) {
  const float r = degrees * eng::kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Object* place(const std::string& name, Object* parent, Vec2 at, float angle = 0) {
  Object* o = Object::create(name, parent);
  o->transform().setLocalPosition(Vec3(at, 0));
  if (angle != 0) o->transform().setLocalEulerAngles(Vec3(0, 0, angle));
  return o;
}

bool isArm(const std::string& name) { return name.find("_arm_") != std::string::npos || name.rfind("hand_", 0) == 0; }
bool isArmRoot(const std::string& name) { return name == "upper_arm_front" || name == "upper_arm_back"; }


}  // namespace

eng::CapsuleCollider2D* addBodyCapsule(Object* root) {
  const SoldierRig& rig = soldierRig();
  const Vec2 a = rig.colliderA, b = rig.colliderB;
  const float r = rig.colliderRadius;
  auto* capsule = root->addComponent<eng::CapsuleCollider2D>(Vec2(2 * r, std::fabs(b.y - a.y) + 2 * r),
                                                            eng::CapsuleCollider2D::Direction::Vertical);
  capsule->setOffset((a + b) * 0.5f);
  return capsule;
}

Body buildBody(Object* root, int outfit) {
  const SoldierRig& rig = soldierRig();
  const Vec2 pivot = rig.anchor("aim_pivot", {-0.01f, 0.42f});
  Body b;
  std::map<std::string, Object*> parts;
  for (const SoldierRig::Part& p : rig.parts) {
    Object* parent = root;
    Vec2 at = p.joint;
    float angle = 0;
    if (isArmRoot(p.name)) {
      // The arms turn with the aim pivot. Laid out for the rifle pose seen at the pivot's level
      // angle, so that turning the pivot by a turns them by a, as the pose data asks.
      if (!b.aim) b.aim = place("Aim", parts.count("body") ? parts["body"] : root, pivot, game::PlayerMovement::kRestAngle);
      parent = b.aim;
      at = rotate(p.joint - pivot, -kAimLevelAngle);
      angle = rig.aimAngle(p.name) - kAimLevelAngle;
    } else {
      auto it = parts.find(p.parent);
      if (it != parts.end()) parent = it->second;
      if (isArm(p.name)) angle = rig.aimAngle(p.name);
    }
    Object* o = place(p.name, parent, at, angle);
    auto* sr = o->addComponent<eng::SpriteRenderer>();
    sr->sprite = outfitSprite(p, outfit);
    sr->sortingOrder = p.order;
    parts[p.name] = o;
  }
  b.body = parts.count("body") ? parts["body"] : root;
  if (!b.aim) b.aim = place("Aim", b.body, pivot, game::PlayerMovement::kRestAngle);
  if (parts.count("head")) parts["head"]->setTag(game::Tags::head);
  if (parts.count("vest")) parts["vest"]->setTag(game::Tags::vest);

  // In the pivot's frame: the grip, level when the pivot stands at kAimLevelAngle.
  auto onAim = [&](const char* name, const char* anchor, Vec2 fallback, float angle = 0) {
    return place(name, b.aim, rotate(rig.anchor(anchor, fallback) - pivot, -kAimLevelAngle), angle);
  };
  b.hand = onAim("Hand", "hand", {0.33f, 0.38f}, -kAimLevelAngle);
  b.show = place("Weapon_Show_Position", b.hand, Vec2(0));
  // In the hand, put away until a strike brings it out (the clips key where it is and whether it
  // is out at all).
  b.knife = place("Knife", b.hand, kKnifeRest);
  onAim("Magazine_Ejector", "magazine_ejector", {0.43f, 0.34f}, -kAimLevelAngle);
  onAim("Casing_Ejector", "casing_ejector", {0.45f, 0.45f}, -kAimLevelAngle);
  // Grenades fly from the hand towards this point: ahead and up.
  b.throwAt = place("Throw_Direction", b.hand, Vec2(1.0f, 0.6f));

  Object* pack = parts.count("backpack") ? parts["backpack"] : b.body;
  // A carried weapon hangs across the back, muzzle down behind the soldier.
  b.backpack = place("BackPack", pack, Vec2(0.02f, -0.12f), -118);
  b.drop = place("Drop_Point", b.body, rig.anchor("drop_point", {0.42f, -0.26f}));
  return b;
}

namespace {

// A solid edge on his body (a trigger would report no contact points), on the layer that meets
// zombie limbs only; being part of his dynamic body it meets walkers moved by code as well.
template <class Shape>
Shape* meleeShape(Object* o, Vec2 size, Vec2 offset, bool trigger = false) {
  o->setLayer(game::Layers::Melee);
  auto* c = o->addComponent<Shape>(size);
  c->setOffset(offset);
  c->setTrigger(trigger);
  return c;
}

void buildKnife(Object* knife) {
  knife->setTag(game::Tags::Knife);
  auto* sr = knife->addComponent<eng::SpriteRenderer>();
  sr->sprite = "soldier/knife";
  sr->sortingOrder = kWeaponOrder + 1;
  meleeShape<eng::BoxCollider2D>(knife, {0.26f, 0.07f}, {0.24f, 0});
  auto* melee = knife->addComponent<game::Player_Melee>();
  melee->KnockBack_Force = kKnifeKnockBack;
}

// The front boot kicks; the foot is live only while the kick is up.
void buildKick(Object* boot) {
  if (!boot) return;
  meleeShape<eng::BoxCollider2D>(boot, {0.32f, 0.17f}, {0.06f, -0.04f})->setEnabled(false);
  boot->addComponent<game::Kick>()->hitforce = kKickForce;
}

// The two reach areas: one all round him, one ahead of him.
void buildReachDetectors(Object* root) {
  const SoldierRig& rig = soldierRig();
  const float mid = (rig.colliderA.y + rig.colliderB.y) * 0.5f;
  Object* around = place("Melee_Indicator", root, Vec2(0));
  meleeShape<eng::BoxCollider2D>(around, kMeleeIndicatorSize, {0.1f, mid}, true);
  around->addComponent<game::Melee_Indicator>();
  Object* ahead = place("Near_Check", root, Vec2(0));
  meleeShape<eng::BoxCollider2D>(ahead, kNearCheckSize, {0.2f + kNearCheckSize.x * 0.5f, mid}, true);
  ahead->addComponent<game::Near_Check>();
}


// The health bar over his head: it stays readable when he turns.
eng::Image* buildHealthBar(Object* root) {
  const SoldierRig& rig = soldierRig();
  Object* holder = place("Health_Bar", root, Vec2(0, rig.height - rig.groundOffset + 0.16f));
  holder->addComponent<game::UIFlip>();
  eng::Canvas* c = eng::ui::makeWorldCanvas("Health_Canvas", {110, 16}, holder);
  eng::ui::makeImage("Frame", c->object(), eng::Anchor::Stretch, {0, 0}, {0, 0}, "ui/health_bar_frame");
  eng::Image* fill = eng::ui::makeImage("Fill", c->object(), eng::Anchor::Stretch, {0, 0}, {-6, -6}, "ui/health_bar_fill");
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->raycastTarget = false;
  return fill;
}

}  // namespace

std::string outfitSprite(const SoldierRig::Part& p, int outfit) {
  if (p.outfit.empty() || outfit == 0) return p.sprite;
  // Outfit sprites are numbered: ".../torso_0_body" -> ".../torso_2_body".
  std::string s = p.sprite;
  const std::string tag = "_0";
  auto at = s.find(tag, s.rfind('/') + 1);
  if (at != std::string::npos) s.replace(at, tag.size(), "_" + std::to_string(outfit));
  return s;
}

void registerTemplates() {
  content::weapons::setWeaponDecorator(attachWeaponPanel);
  content::weapons::registerTemplates();
  if (!eng::Templates::has(kSoldierTemplate))
    eng::Templates::add(kSoldierTemplate, [] { return buildSoldier(Vec3(0)); });
  registerCompanionTemplate();
}

Object* buildSoldier(Vec3 feet, const SoldierOptions& options) {
  const SoldierRig& rig = soldierRig();
  eng::BuildScope batch;
  Object* root = Object::create("Player");
  if (options.onRoot) options.onRoot(root);
  root->setTag(game::Tags::Player);
  root->setLayer(game::Layers::Player);
  root->transform().setPosition(feet + Vec3(0, rig.groundOffset, 0));

  // The solid body first: the behaviours take "his collider" as the first one.
  auto* rb = root->addComponent<eng::Rigidbody2D>();
  rb->setMass(kSoldierMass);
  rb->setFreezeRotation(true);
  eng::CapsuleCollider2D* capsule = addBodyCapsule(root);
  capsule->setFriction(0);
  // The reach of his hands: weapons lying in it can be picked up, around his body's middle.
  auto* reach = root->addComponent<eng::BoxCollider2D>(kPickupReach);
  reach->setOffset({0.15f, capsule->offset().y});
  reach->setTrigger(true);

  root->addComponent<eng::Animator>();
  root->addComponent<game::PlayerInventory>();
  auto* health = root->addComponent<game::Player_Health>();
  auto* movement = root->addComponent<game::PlayerMovement>();
  auto* pickup = root->addComponent<game::PickupManager>();
  // After the slots: it takes them on creation.
  root->addComponent<game::ShotEffects>();
  auto* input = root->addComponent<game::PlayerInput>();

  Body body = buildBody(root, options.outfit);
  buildKnife(body.knife);
  buildKick(root->findChild("body/pelvis/upper_leg_front/lower_leg_front/boot_front"));
  buildReachDetectors(root);
  movement->rotateObject = body.aim;
  movement->m_MaxSpeed = kWalkSpeed;
  movement->m_ReverseMaxSpeed = kWalkBackSpeed;
  pickup->hand = &body.hand->transform();
  pickup->Weapon_Show_Position = &body.show->transform();
  pickup->BackPack = &body.backpack->transform();
  pickup->dropPoint = &body.drop->transform();
  pickup->Origin = &body.hand->transform();
  pickup->Direction = &body.throwAt->transform();
  input->Stick_Shoot_Threshold = kStickShootThreshold;

  // Footsteps at the walk's footfalls, once the soles are on the ground.
  auto* steps = root->addComponent<game::SoundONCollision>();
  steps->m_GroundCheck = &place("Ground_Check", root, Vec2(0, -rig.groundOffset))->transform();
  steps->m_WhatIsGround = game::Layers::Mask(game::Layers::Default, game::Layers::Ground);
  auto* walk = root->addComponent<eng::AudioSource>();
  walk->volume = 0.6f;
  steps->Walk = walk;
  for (const char* clip : {"footstep_1", "footstep_2", "footstep_3", "footstep_4"})
    if (eng::ClipPtr c = eng::AudioClips::get(clip)) steps->WalkSFX.push_back(c);
  health->healthBar_WorldSpace = buildHealthBar(root);

  // What goes with him across loads, kept the right way round while he faces left.
  Object* hud = Object::create("HUD", root);
  hud->addComponent<game::UIFlip>();
  buildGear(root, body.hand, hud);
  if (options.withWeaponRig) content::weapons::buildWeaponRig(hud);
  if (options.withHud) {
    Object* controls = buildControlsCanvas(hud);
    buildSettingsCanvas(controls, hud);
  }
  return root;
}

}  // namespace content::soldier
