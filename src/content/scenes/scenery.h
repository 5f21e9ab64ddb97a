#pragma once
// The look of the outskirts: layered night (or dusk) sky, the far city, ruins, ground, lamps and
// props, drawn from the SVG scenery. One world unit is 100 reference pixels; the ground's surface is
// y = 0 and the view is 10.8 units high, with the ground along its bottom third.
#include <string>

#include "engine/core/math.h"

namespace eng {
class Object;
class Light2D;
}  // namespace eng

namespace content::scenes {

// Half the view's height (1080 reference pixels) and where the view's centre sits above the ground.
inline constexpr float kViewHalfHeight = 5.4f;
inline constexpr float kViewCentreY = 1.8f;

// Sorting orders of the scenery, back to front; characters and effects draw from 0 up.
namespace Order {
inline constexpr int Sky = -100;
inline constexpr int Moon = -96;
inline constexpr int Clouds = -92;
inline constexpr int City = -84;
inline constexpr int RuinsFar = -76;
inline constexpr int RuinsNear = -68;
inline constexpr int Backdrop = -40;  // lamps, fences, containers behind the play line
inline constexpr int Ground = -20;
inline constexpr int Props = -12;     // crates and barrels on the ground
inline constexpr int Front = 60;      // sandbags and wire in front of the feet
}  // namespace Order

struct Span {
  float left = -20;
  float right = 20;
  // Where the view starts (the spawn point): the layers that stay with the view are placed there.
  float start = 0;
};

enum class SkyKind { Night, Dusk };

// The scene's global light (tag-free; the wave manager and the base manager are handed it).
eng::Light2D* buildGlobalLight(eng::Color colour, float intensity);

// Sky and moon locked to the view (camera-delta scrolling), endlessly tiled clouds and far city
// (tiling by camera fraction), and two rows of ruins as event-driven layers. The title menu leaves
// the moon out: its logo carries one.
void buildBackdrop(const Span& span, SkyKind sky, bool moon = true);

// Ground tiles along the span with one flat static collider (tag "Platform", layer "Ground").
eng::Object* buildGround(const Span& span, const std::string& tile = "scenery/ground_tile");
// The area the follow camera keeps the view in (tag "Camera_Bound"): the span, one view high.
eng::Object* buildCameraBound(const Span& span);

// A sprite standing on the ground (its data-base point on y = 0) at x.
eng::Object* prop(const std::string& name, const std::string& sprite, float x, int order, float y = 0,
                  bool flip = false, eng::Object* parent = nullptr);
// A platform of the street's ruins (a ledge or a scaffold plank) with its surface at `top`: solid,
// tagged "Platform" on the ground layer, so casings, drops and blood land on it.
eng::Object* platform(const std::string& sprite, float x, float top);
// A street lamp with its warm light; broken ones flicker dimly.
eng::Object* streetLamp(float x, bool broken);
// A base floodlight with its beam and light.
eng::Object* floodlight(float x, bool flip);
// The destructible sign hanging on two chains, with the chains drawn.
eng::Object* hangingSign(const eng::Vec3& position);

}  // namespace content::scenes
