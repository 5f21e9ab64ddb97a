#pragma once
// Builders shared by the zombie content's files.
#include <string>

namespace eng {
class Object;
}

namespace content::zombies {

struct RagdollVariant {
  std::string templateName;
  std::string rig;         // assets/data/rigs/<rig>.json
  std::string controller;  // animator controller resource path
  float health = 100;
  int resurrections = 0;
  bool defaultSpeed = false;
  float massScale = 1;
  float hitDamage = 20;
  bool armoured = false;
};

eng::Object* buildRagdoll(const RagdollVariant& v);
eng::Object* buildPatrol();
eng::Object* buildDrop(const std::string& kind);
// A limb sprite's blood: pixel particles pointed at the scene's shared blood system.
void addLimbBlood(eng::Object* limb);
// The "Splat" template: one stain with the three looks.
eng::Object* buildSplat();

}  // namespace content::zombies
