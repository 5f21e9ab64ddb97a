#pragma once
// What the base's counters (gun locker, shop, samples dispenser) do with the weapon objects they
// hold: keep them inactive under the counter, and let one go as a free weapon before it is handed
// to the soldier's slots.
namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace game {

// Inactive, a child of the counter, at the counter's position.
void StoreUnder(eng::Object* weapon, eng::Object* counter);
// Active, no parent, at `at` (where it is, without one), a free body with a solid collider.
void ReleaseAt(eng::Object* weapon, const eng::Transform* at);

}  // namespace game
