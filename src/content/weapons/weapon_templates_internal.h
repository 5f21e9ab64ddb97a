#pragma once
// Shared by the weapon content files.
#include <string>

#include "engine/core/math.h"

namespace eng {
class Object;
}
namespace game {
struct WeaponRecord;
}

namespace content::weapons {

// A named point of a sprite (data-muzzle, data-ejector, ...) in its local units: the pivot at the
// origin, y up. (0, 0) when the sprite has no such point.
eng::Vec2 spritePoint(const std::string& sprite, const std::string& point);
// The sprite's box in its local units: centre (from the pivot) and size.
struct SpriteBox {
  eng::Vec2 center{0, 0};
  eng::Vec2 size{0, 0};
};
SpriteBox spriteBox(const std::string& sprite);

void registerEffectTemplates();
void registerWeaponTemplates();
// One template per attachment of the attachment catalogue, named after it.
void registerAttachmentTemplates();
// The weapon's workshop: its Attachments component, a mount point per kind it takes, and, when it
// takes any, the world canvas of slot buttons that the workshop shows over it.
void buildWorkshopParts(eng::Object* weapon, const game::WeaponRecord& r);
void setEffectLayerCollisions();
void registerGrenadeTemplate();

}  // namespace content::weapons
