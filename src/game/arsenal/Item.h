#pragma once
// The catalogue record of a weapon, carried by every weapon object. Its id is what saved id lists
// hold; its name keys the per-weapon store entries, picks the soldier's animation set and becomes
// the weapon object's name once the soldier has it.
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace game {

class Item : public eng::Component {
 public:
  int id = 0;
  std::string name;
  std::string description;
  std::string icon;  // sprite path
  int value = 0;
  // Names of the five attachment points.
  std::string Optic = "Optic";
  std::string Grip = "Grip";
  std::string Laser = "Laser";
  std::string Flashlight = "Flashlight";
  std::string Muzzle = "Muzzle";
  bool Optic_bool = false;
  bool Grip_bool = false;
  bool Laser_bool = false;
  bool Flashlight_bool = false;
  bool Muzzle_bool = false;
  std::vector<bool> bool_list;

  // The template the weapon object is built from; copies of a catalogue entry are made from it.
  eng::Template prefab;

  Item() = default;
  Item(int id, std::string name, std::string description, std::string icon, int value);

  // A new weapon object built from this record's template (null, logged, when it has none).
  eng::Object* Instantiate(const eng::Vec3& position, const eng::Quat& rotation, eng::Object* parent = nullptr) const;
};

}  // namespace game
