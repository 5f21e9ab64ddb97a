/*
 * Registers lights with the render world while they are enabled, works out the global tint and
 * dumps colour and intensity as text.
 */
#include "engine/render/light2d.h"

#include "engine/core/object.h"
#include "engine/render/render_world.h"
#include "engine/ui/ui_format.h"

namespace eng {

// Nothing is clamped: a channel of 0.5 at intensity 3 gives 1.5.
Color Light2D::tint() const { return {color.r * intensity, color.g * intensity, color.b * intensity, 1.0f}; }

void Light2D::onEnable() { RenderWorld::of(object()->engine()).lights.add(this); }
void Light2D::onDisable() { RenderWorld::of(object()->engine()).lights.remove(this); }

}  // namespace eng

namespace eng {

void Light2D::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  using ui_detail::num;
  out.emplace_back("color", num(color.r) + " " + num(color.g) + " " + num(color.b) + " " + num(color.a));
  out.emplace_back("intensity", num(intensity));
}

}  // namespace eng
