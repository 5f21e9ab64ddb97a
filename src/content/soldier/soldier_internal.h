#pragma once
// Shared by the soldier's content files.
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class CapsuleCollider2D;
class Object;
}

namespace content::soldier {

// The soldier's rig as the art defines it (assets/data/rigs/soldier.json).
struct SoldierRig {
  struct Part {
    std::string name, sprite, parent, outfit;
    eng::Vec2 joint{0};
    int order = 0;
  };
  float height = 1.86f;
  float groundOffset = 0.96f;
  std::vector<Part> parts;  // parents first
  std::map<std::string, eng::Vec2> anchors;  // body space
  eng::Vec2 colliderA{0}, colliderB{0};
  float colliderRadius = 0.19f;
  std::map<std::string, float> aimAngles;  // the rifle pose, relative to each part's parent

  eng::Vec2 anchor(const std::string& name, eng::Vec2 fallback) const;
  float aimAngle(const std::string& part) const {
    auto it = aimAngles.find(part);
    return it == aimAngles.end() ? 0 : it->second;
  }
};

// Read once; a missing or broken file gives the built-in copy (logged).
const SoldierRig& soldierRig();

// The body parts under `root` in outfit `outfit`, the aim pivot with the arms on it, and the points
// the behaviours use (the soldier's and the companion's body alike).
struct Body {
  eng::Object* body = nullptr;
  eng::Object* aim = nullptr;
  eng::Object* hand = nullptr;
  eng::Object* show = nullptr;
  eng::Object* backpack = nullptr;
  eng::Object* knife = nullptr;
  eng::Object* drop = nullptr;
  eng::Object* throwAt = nullptr;
};
Body buildBody(eng::Object* root, int outfit);
// The body's upright capsule from the rig, on `root` (which holds the body's 2D body).
eng::CapsuleCollider2D* addBodyCapsule(eng::Object* root);

// A part's sprite in outfit `outfit` (outfit sprites are numbered: ".../torso_0_body" -> "..._2_body").
std::string outfitSprite(const SoldierRig::Part& p, int outfit);
// Outfit numbers the art draws (0 to kOutfits - 1).
inline constexpr int kOutfits = 4;
// His inventory's outfit pieces and renderers, the night-vision overlays (under his HUD) and the
// flashlight ahead of `hand`.
void buildGear(eng::Object* root, eng::Object* hand, eng::Object* hud);

// The aim pivot's angle at which the weapon in hand is level: the aiming offsets (82 facing right,
// 100 facing left, seen mirrored as 80) and the rest pose (78) all sit about it.
inline constexpr float kAimLevelAngle = 81;
// Sorting order of the weapon in hand, between the arms (the rig's weapon_order).
inline constexpr int kWeaponOrder = 35;
// On the zombies' scale (their limbs weigh hundreds of kilograms, a whole body some 3,000): he
// walks by his own velocity whatever he weighs, and a zombie walking into him presses on him
// instead of carrying him down the street.
inline constexpr float kSoldierMass = 3000;
// Where his hands reach a weapon on the ground, around his body.
inline const eng::Vec2 kPickupReach{1.3f, 1.8f};
// Metres per second at full stick, forwards and backwards. The rig stands 1.86 units tall, so
// these are a brisk run and a careful step back.
inline constexpr float kWalkSpeed = 4.5f;
inline constexpr float kWalkBackSpeed = 2.25f;

// The knife at rest in his hand: drawn back along the forearm, out of the way.
inline const eng::Vec2 kKnifeRest{-0.12f, 0};
// Push of each knife cut (limbs weigh hundreds: a nudge).
inline constexpr float kKnifeKnockBack = 3000;
// Push of the kicking boot on every physics step it touches a limb.
inline constexpr float kKickForce = 60000;
// The reach areas: all round him, and ahead of him.
inline const eng::Vec2 kMeleeIndicatorSize{1.5f, 1.7f};
inline const eng::Vec2 kNearCheckSize{0.9f, 1.5f};

}  // namespace content::soldier
