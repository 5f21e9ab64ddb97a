#pragma once
// Small vector conversions.
#include "engine/core/math.h"

namespace game::ExtensionMethods {

// Drops z.
inline eng::Vec2 toVector2(const eng::Vec3& v) { return {v.x, v.y}; }

}  // namespace game::ExtensionMethods
