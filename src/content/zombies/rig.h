#pragma once
// The rig of a zombie variant as the art defines it (assets/data/rigs/<variant>.json): its parts,
// where each joins its parent, its sprite, sorting order, hinge limits and collider.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace content::zombies {

struct RigCollider {
  enum class Type { Box, Circle, Capsule } type = Type::Box;
  eng::Vec2 center{0};  // box and circle
  eng::Vec2 half{0.1f};  // box
  eng::Vec2 a{0}, b{0};  // capsule ends
  float radius = 0.1f;   // circle and capsule
};

struct RigPart {
  std::string name;
  std::string sprite;   // path under assets/sprites without ".svg"
  std::string parent;   // empty for the root
  eng::Vec2 joint{0};   // position in the parent's frame, world units
  int order = 0;
  bool hasLimits = false;
  float lower = 0, upper = 0;  // hinge limits, degrees relative to the parent
  std::optional<RigCollider> collider;
  bool armor = false;
};

struct RigWound {
  std::string stump, end;  // sprite paths without ".svg"
};

struct Rig {
  std::string name;
  float height = 1.8f;
  float groundOffset = 0.9f;  // height of the root joint above the feet
  std::string root;
  std::vector<RigPart> parts;  // parents before children
  std::map<std::string, RigWound> wounds;

  const RigPart* part(const std::string& name) const;
};

// Loads and caches a rig by variant name; a missing or broken file gives a built-in humanoid
// (logged) so a template never fails to build.
const Rig& loadRig(const std::string& variant);

}  // namespace content::zombies
