#include "content/scenes/scenery.h"

#include <algorithm>
#include <cmath>

#include "content/zombies/zombie_content.h"
#include "engine/core/core.h"
#include "engine/physics/composite_collider2d.h"
#include "engine/physics/joints.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/Roster.h"
#include "game/scenery/Parallax.h"
#include "game/scenery/ParallaxBackground.h"
#include "game/scenery/ParallaxBackground_Default.h"
#include "game/scenery/ParallaxLayer.h"
#include "game/scenery/Rope.h"

namespace content::scenes {

namespace {

using eng::Object;
using eng::SpriteRenderer;
using eng::Vec2;
using eng::Vec3;

constexpr float kScreenWidth = 19.2f;  // a full-screen layer, in world units

SpriteRenderer* sprite(Object* o, const std::string& path, int order, bool lit = true) {
  auto* sr = o->addComponent<SpriteRenderer>();
  sr->sprite = path;
  sr->sortingOrder = order;
  sr->lit = lit;
  return sr;
}

Object* place(const std::string& name, Vec3 at, Object* parent = nullptr) {
  Object* o = Object::create(name, parent);
  o->transform().setLocalPosition(at);
  return o;
}

// A named point of a sprite in its local units (y up, pivot at the origin).
Vec2 point(const std::string& path, const char* name, Vec2 fallback = {0, 0}) {
  const eng::SpriteInfo& info = eng::spriteInfo(path);
  for (auto& [n, p] : info.points)
    if (n == name) return {(p.x - info.pivot.x) / 100.0f, (info.pivot.y - p.y) / 100.0f};
  return fallback;
}

// A layer that tiles endlessly by camera fraction: a centre sprite and one copy either side.
void tiled(const std::string& name, const std::string& path, float x, float y, int order, float effect) {
  Object* o = place(name, Vec3(x, y, 0));
  sprite(o, path, order);
  for (float side : {-1.0f, 1.0f}) sprite(place(name + (side < 0 ? "_Left" : "_Right"), Vec3(side * kScreenWidth, 0, 0), o), path, order);
  o->addComponent<game::Parallax>()->parallexEffect = effect;
}

}  // namespace

eng::Light2D* buildGlobalLight(eng::Color colour, float intensity) {
  Object* o = Object::create("Global Light 2D");
  auto* light = o->addComponent<eng::Light2D>();
  light->type = eng::Light2D::Type::Global;
  light->color = colour;
  light->intensity = intensity;
  return light;
}

void buildBackdrop(const Span& span, SkyKind kind, bool withMoon) {
  const float x = std::clamp(span.start, span.left + kScreenWidth * 0.5f, span.right - kScreenWidth * 0.5f);
  // The sky and the moon stay with the view: they are too far away to move. Copies either side
  // cover a view that arrives before the camera has reached its place.
  const std::string skyPath = kind == SkyKind::Dusk ? "scenery/sky_dusk" : "scenery/sky";
  Object* sky = place("Sky", Vec3(x, kViewCentreY, 0));
  sprite(sky, skyPath, Order::Sky);
  for (float side : {-1.0f, 1.0f})
    sprite(place(side < 0 ? "Sky_Left" : "Sky_Right", Vec3(side * kScreenWidth, 0, 0), sky), skyPath, Order::Sky);
  sky->addComponent<game::ParallaxBackground>()->parallaxEffectMultiplier = {1, 1};
  if (kind == SkyKind::Night && withMoon) {
    // Low on the right, under the magazine row and beside the wave banner, above the street: the
    // one stretch of sky no read-out or button covers at any screen shape (a bright moon behind
    // white labels washes them out).
    Object* moon = place("Moon", Vec3(x + 6.0f, kViewCentreY + 1.6f, 0));
    sprite(moon, "scenery/moon", Order::Moon, false);
    moon->addComponent<game::ParallaxBackground>()->parallaxEffectMultiplier = {0.97f, 1};
  }
  tiled("Clouds", "scenery/clouds", x, kViewCentreY + 3.7f, Order::Clouds, 0.92f);
  tiled("City_Far", "scenery/city_far", x, 2.3f, Order::City, 0.78f);

  // Ruins in two rows, moved by the camera's sideways steps: the far row at half its speed, the
  // near row at a quarter.
  Object* ruins = place("Ruins", Vec3(0.0f));
  struct Row {
    const char* name;
    const char* sprite;
    float y, factor;
    int order;
    float offset;
  };
  const Row rows[] = {{"Ruins_Far", "scenery/ruins_far", 2.55f, 0.5f, Order::RuinsFar, 0.0f},
                      {"Ruins_Near", "scenery/ruins_near", 2.9f, 0.25f, Order::RuinsNear, 7.3f}};
  for (const Row& r : rows) {
    Object* layer = place(r.name, Vec3(0.0f), ruins);
    layer->addComponent<game::ParallaxLayer>()->parallaxFactor = r.factor;
    int i = 0;
    for (float x = span.left - kScreenWidth + r.offset; x <= span.right + kScreenWidth; x += kScreenWidth)
      sprite(place(std::string(r.name) + "_" + std::to_string(i++), Vec3(x, r.y, 0), layer), r.sprite, r.order);
  }
  ruins->addComponent<game::ParallaxBackground_Default>();
}

Object* buildGround(const Span& span, const std::string& tile) {
  const float surface = -point(tile, "surface", {0, 1.385f}).y;  // the tile's centre below its surface
  Object* tiles = place("Ground_Tiles", Vec3(0.0f));
  int i = 0;
  for (float x = span.left - 6; x <= span.right + 6; x += 4)
    for (int row = 0; row < 2; ++row) {
      // The lower row upside down: its dirt meets the row above, and its kerb lies below the view
      // instead of drawing a second street across the bottom of the screen.
      SpriteRenderer* sr =
          sprite(place("Tile_" + std::to_string(i++), Vec3(x, surface - 2.9f * row, 0), tiles), tile, Order::Ground);
      sr->flipY = row == 1;
    }

  const float width = span.right - span.left;
  Object* ground = place("Ground", Vec3((span.left + span.right) * 0.5f, -0.5f, 0));
  ground->setTag(game::Tags::Platform);
  ground->setLayer(game::Layers::Ground);
  ground->addComponent<eng::BoxCollider2D>(Vec2(width + 20, 1))->setFriction(1.0f);
  // Walls at both ends: nothing walks or rolls out of the level.
  for (float side : {-1.0f, 1.0f}) {
    Object* wall = place(side < 0 ? "Wall_Left" : "Wall_Right", Vec3(side * (width * 0.5f + 0.5f), 5.5f, 0), ground);
    wall->setTag(game::Tags::Platform);
    wall->setLayer(game::Layers::Ground);
    wall->addComponent<eng::BoxCollider2D>(Vec2(1, 12));
  }
  return ground;
}

Object* buildCameraBound(const Span& span) {
  Object* o = place("Camera_Bound", Vec3(0.0f));
  o->setTag(game::Tags::Camera_Bound);
  o->setLayer(2);  // "Ignore Raycast"
  auto* area = o->addComponent<eng::CompositeCollider2D>();
  area->setGeometryType(eng::CompositeCollider2D::GeometryType::Polygons);
  const float bottom = kViewCentreY - kViewHalfHeight;
  area->addBox(Vec2((span.left + span.right) * 0.5f, bottom + kViewHalfHeight),
               Vec2(span.right - span.left, 2 * kViewHalfHeight));
  // Only its shape is read: it must not stop anything in the world.
  area->setEnabled(false);
  return o;
}

Object* prop(const std::string& name, const std::string& path, float x, int order, float y, bool flip,
             Object* parent) {
  const float lift = -point(path, "base").y;
  Object* o = place(name, Vec3(x, y + lift, 0), parent);
  SpriteRenderer* sr = sprite(o, path, order);
  sr->flipX = flip;
  return o;
}

Object* platform(const std::string& path, float x, float top) {
  const Vec2 surface = point(path, "surface");
  Object* o = place("Platform", Vec3(x, top - surface.y, 0));
  o->setTag(game::Tags::Platform);
  o->setLayer(game::Layers::Ground);
  sprite(o, path, Order::Backdrop + 6);
  const Vec2 size = eng::spriteInfo(path).found
                        ? Vec2(eng::spriteInfo(path).width / 100.0f, 0.3f)
                        : Vec2(3, 0.3f);
  auto* box = o->addComponent<eng::BoxCollider2D>(Vec2(size.x * 0.94f, size.y));
  box->setOffset(Vec2(0, surface.y - size.y * 0.5f));
  return o;
}

Object* streetLamp(float x, bool broken) {
  const std::string path = broken ? "scenery/street_lamp_broken" : "scenery/street_lamp";
  Object* lamp = prop(broken ? "Street_Lamp_Broken" : "Street_Lamp", path, x, Order::Backdrop);
  Object* bulb = place("Lamp_Light", Vec3(point(path, "light"), 0), lamp);
  auto* light = bulb->addComponent<eng::Light2D>();
  light->type = eng::Light2D::Type::Point;
  light->color = eng::Color::hex(0xffd68a);
  light->intensity = broken ? 0.35f : 0.9f;
  light->radius = broken ? 2.0f : 4.2f;
  light->glow = broken ? 0.15f : 0.35f;
  return lamp;
}

Object* floodlight(float x, bool flip) {
  const std::string path = "props/floodlight";
  Object* post = prop("Floodlight", path, x, Order::Backdrop, 0, flip);
  Vec2 head = point(path, "light");
  if (flip) head.x = -head.x;
  Object* beam = place("Beam", Vec3(head, 0), post);
  SpriteRenderer* sr = sprite(beam, "props/floodlight_beam", Order::Backdrop - 1, false);
  sr->color = eng::Color(1, 1, 1, 0.55f);
  sr->flipX = flip;
  auto* light = beam->addComponent<eng::Light2D>();
  light->type = eng::Light2D::Type::Point;
  light->color = eng::Color::hex(0xffd68a);
  light->intensity = 0.8f;
  light->radius = 5.0f;
  light->glow = 0.25f;
  return post;
}

Object* hangingSign(const Vec3& position) {
  Object* sign = content::zombies::buildHangingProp(position);
  auto joints = sign->getComponents<eng::DistanceJoint2D>();
  Object* holder = place("Sign_Chains", Vec3(0.0f));
  auto* rope = holder->addComponent<game::Rope>();
  rope->Square = sign;
  eng::Ref<eng::Transform>* ends[2][2] = {{&rope->DJ1, &rope->DJ2}, {&rope->DJ3, &rope->DJ4}};
  eng::Ref<eng::LineRenderer>* lines[2] = {&rope->line1, &rope->line2};
  for (size_t k = 0; k < joints.size() && k < 2; ++k) {
    Object* top = place("Chain_Top_" + std::to_string(k), Vec3(joints[k]->connectedAnchor(), 0), holder);
    Object* eye = place("Chain_Eye_" + std::to_string(k), Vec3(joints[k]->anchor(), 0), sign);
    *ends[k][0] = &top->transform();
    *ends[k][1] = &eye->transform();
    Object* lineObj = place("Chain_" + std::to_string(k), Vec3(0.0f), holder);
    auto* line = lineObj->addComponent<eng::LineRenderer>();
    line->width = 0.035f;
    line->color = eng::Color::hex(0x6d5a4a);
    line->sortingOrder = Order::Backdrop + 1;
    *lines[k] = line;
  }
  return sign;
}

}  // namespace content::scenes
