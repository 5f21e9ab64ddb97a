/*
 * Stamps out weapon objects from a catalogue record; the five-argument constructor leaves prefab
 * unset, so Instantiate fails on such a record until a template is assigned.
 */
#include "game/arsenal/Item.h"

namespace game {

Item::Item(int id_, std::string name_, std::string description_, std::string icon_, int value_)
    : id(id_), name(std::move(name_)), description(std::move(description_)), icon(std::move(icon_)), value(value_) {}

eng::Object* Item::Instantiate(const eng::Vec3& position, const eng::Quat& rotation, eng::Object* parent) const {
  if (!prefab) {
    eng::log::error("No weapon template for \"" + name + "\"");
    return nullptr;
  }
  return prefab.instantiate(position, rotation, parent);
}

}  // namespace game
