#include "engine/render/light2d.h"

#include "engine/core/object.h"
#include "engine/render/render_world.h"

namespace eng {

Color Light2D::tint() const { return {color.r * intensity, color.g * intensity, color.b * intensity, 1.0f}; }

void Light2D::onEnable() { RenderWorld::of(object()->engine()).lights.add(this); }
void Light2D::onDisable() { RenderWorld::of(object()->engine()).lights.remove(this); }

}  // namespace eng
